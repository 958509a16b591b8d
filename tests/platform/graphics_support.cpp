/*
 * Writes the PNG files the picture tests load, compares colours with a tolerance, and gives each
 * test a running headless platform with a temporary directory of its own. SetUp makes the
 * directory before it starts the platform; TearDown shuts the platform down before deleting the
 * files.
 */
#include "tests/platform/graphics_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/png_write.h"

namespace kelm_test {

bool WritePng(const std::string& path, int w, int h, const std::vector<Argb>& pixels) {
    if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    std::vector<unsigned char> rgba;
    // Argb keeps alpha in the top byte but the file wants R, G, B, A order, so 0x800000FF is
    // stored as 00 00 FF 80.
    for (Argb p : pixels) {
        rgba.push_back(static_cast<unsigned char>(p >> 16));
        rgba.push_back(static_cast<unsigned char>(p >> 8));
        rgba.push_back(static_cast<unsigned char>(p));
        rgba.push_back(static_cast<unsigned char>(p >> 24));
    }
    return platform::WritePng(path, w, h, platform::PngFormat::Rgba, rgba.data());
}

bool WriteTruncatedPng(const std::string& path, int w, int h) {
    std::vector<Argb> pixels(static_cast<size_t>(w) * h, 0xFF336699u);
    if (!WritePng(path, w, h, pixels)) return false;
    // Signature (8) + IHDR chunk (25) stay, and the file ends inside the
    // next chunk's length and type, before the picture data is reached.
    std::filesystem::resize_file(path, 8 + 25 + 4);
    return true;
}

::testing::AssertionResult ColourNear(long expected, long actual, int tolerance) {
    // A negative reading is no colour and fails whatever the tolerance.
    if (actual >= 0) {
        bool near = true;
        // Each channel is judged alone: 0x7F7FFF against 0x8080FF is off by 1 in red and green, so
        // a tolerance of 1 passes.
        for (int shift = 0; shift <= 16; shift += 8) {
            int e = static_cast<int>((expected >> shift) & 0xFF);
            int a = static_cast<int>((actual >> shift) & 0xFF);
            if (std::abs(e - a) > tolerance) near = false;
        }
        if (near) return ::testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "expected %06lX (within %d), got %06lX", expected, tolerance,
                  actual);
    return ::testing::AssertionFailure() << text;
}

void HeadlessScreen::SetUp() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/kelm_graphics_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    platform::headless::Enable();
    ASSERT_EQ(platform::Start(), 0);
    ASSERT_EQ(platform::ClearScreen(), 0);
}

void HeadlessScreen::TearDown() {
    platform::Shutdown();
    // Taking an error code keeps a failed removal from throwing out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace kelm_test

/*
 * Gives each test a running game in a throwaway folder, and the helpers to put pictures in it and
 * read the screen back. SetUp makes the folder and moves the process into it before the game
 * starts; TearDown undoes this in reverse. Pictures are written through `folder` but loaded by
 * their relative path, which works because that folder is the working directory.
 */
#include "tests/support/screen_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/graphics_support.h"

namespace draw_test {

namespace fs = std::filesystem;

// Adding 127 before dividing rounds to the nearest: 100 over 0 at opacity 129 is 12900 / 255 =
// 50.6, giving 51.
long Blend(long over, long under, int opacity) {
    long out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        out |= ((o * opacity + u * (255 - opacity) + 127) / 255) << shift;
    }
    return out;
}

// Rounds down, unlike Blend: 100 at brightness 129 gives 50.
long Dim(long colour, int brightness) {
    long out = 0;
    for (int shift = 0; shift <= 16; shift += 8) out |= (((colour >> shift) & 0xFF) * brightness / 255) << shift;
    return out;
}

::testing::AssertionResult Near(long expected, long actual, int tolerance) {
    return kelm_test::ColourNear(expected, actual, tolerance);
}

void ScreenTest::SetUp() {
    const fs::path gameFolder = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kelm-draw-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, so `pattern` holds the real folder afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder + "/resource");
    for (const char* font : {"resource/azuki.dft", "resource/default.dft", "resource/game.dat"}) {
        ASSERT_TRUE(fs::exists(gameFolder / font)) << "run in the game folder: " << font;
        fs::create_symlink(gameFolder / font, folder + "/" + font);
    }
    // Set only once the links stand: if SetUp stops earlier, TearDown finds it empty and has no
    // folder to go back to.
    previous_ = gameFolder.string();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    WriteStartFiles();
    game = std::make_unique<HeadlessGame>();
    ASSERT_FALSE(platform::IsShutDown());
}

void ScreenTest::TearDown() {
    game.reset();
    if (!previous_.empty()) {
        EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
    // remove_all deletes the links themselves, not the game files they point to.
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

namespace {

void WritePng(const std::string& folder, const std::string& path, int w, int h,
              const std::function<Argb(int, int)>& at) {
    fs::create_directories(fs::path(folder + "/" + path).parent_path());
    std::vector<kelm_test::Argb> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(at(x, y));
    EXPECT_TRUE(kelm_test::WritePng(folder + "/" + path, w, h, pixels)) << path;
}

}  // namespace

void ScreenTest::WritePicture(const std::string& path, int w, int h, Argb colour) {
    WritePng(folder, path, w, h, [colour](int, int) { return colour; });
}

int ScreenTest::Picture(const std::string& path, int w, int h, Argb colour) {
    return Picture(path, w, h, [colour](int, int) { return colour; });
}

int ScreenTest::Picture(const std::string& path, int w, int h,
                        const std::function<Argb(int, int)>& at) {
    WritePng(folder, path, w, h, at);
    return platform::LoadPicture(path.c_str());
}

void ScreenTest::WriteFile(const std::string& path, const std::string& bytes) const {
    fs::create_directories(fs::path(folder + "/" + path).parent_path());
    std::ofstream(folder + "/" + path, std::ios::binary) << bytes;
}

long ScreenTest::Pixel(int x, int y) const { return platform::headless::ReadPixel(x, y); }

int ScreenTest::Ink(int x1, int y1, int x2, int y2, long backdrop) const {
    int n = 0;
    for (long p : Region(x1, y1, x2, y2)) {
        for (int shift = 0; shift <= 16; shift += 8) {
            // The step must exceed 48: over a backdrop channel of 32, 80 is not ink but 81 is.
            if (std::abs(((p >> shift) & 0xFF) - ((backdrop >> shift) & 0xFF)) > 48) {
                ++n;
                // One differing channel is enough; going on would count the same pixel again.
                break;
            }
        }
    }
    return n;
}

std::vector<long> ScreenTest::Region(int x1, int y1, int x2, int y2) const {
    std::vector<long> out;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) out.push_back(Pixel(x, y));
    return out;
}

}  // namespace draw_test

// The picture reader and the reader of a prepared sheet's frame boxes. The
// first byte is the harness's own: bit 0 has every chunk's checksum put
// right first (so mutations reach the inflater and the row filters rather
// than stopping at a checksum), bit 1 reads the file as a frame's box over a
// 64x48 frame instead of as a picture of its own. The next two bytes pick
// the rectangle of a picture that is decoded: from its whole down to a
// corner of it.
#include <string>
#include <vector>

#include "platform/png_read.h"
#include "platform/prepared_frames.h"
#include "tests/fuzz/fuzz_check.h"
#include <zlib.h>

namespace {

void PutChunkChecksumsRight(std::string* png) {
    for (size_t at = 8; at + 12 <= png->size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png->data() + at);
        const uint32_t length = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        if (length > png->size() - at - 12) return;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, p + 4, length + 4));
        for (int k = 0; k < 4; ++k) (*png)[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
        at += size_t{12} + length;
    }
}

// The fuzzer's inputs stay small; a header may claim up to the reader's
// limit of 64 MiB, which is decoded only this far.
constexpr long kMostPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    std::string file(reinterpret_cast<const char*>(data) + 3, size - 3);
    if (data[0] & 1) PutChunkChecksumsRight(&file);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    std::string problem;
    if (data[0] & 2) {
        constexpr int kW = 64, kH = 48;
        std::vector<unsigned char> frame(kW * kH * 4, 0x5A);
        const bool read = platform::ReadFrameBox(bytes, file.size(), kW, kH, frame.data(), &problem);
        FuzzCheck(read == problem.empty(), "a box is read exactly when nothing is said about it");
        return 0;
    }
    platform::PngReader png;
    if (!png.Begin(bytes, file.size())) {
        FuzzCheck(!png.problem().empty(), "a refused header says why");
        return 0;
    }
    FuzzCheck(png.width() > 0 && png.height() > 0, "a header taken has a size");
    if (static_cast<long>(png.width()) * png.height() > kMostPixels) return 0;
    const int x = png.width() * data[1] / 256, y = png.height() * data[2] / 256;
    const platform::PixelRect rect{x, y, png.width() - x, png.height() - y};
    std::vector<unsigned char> pixels(static_cast<size_t>(rect.w) * rect.h * 4);
    const bool read = png.Read(rect, pixels.data());
    FuzzCheck(read == png.problem().empty(), "a picture is read exactly when nothing is said about it");
    FuzzCheck(!png.Read(rect, pixels.data()), "a picture is read once");
    return 0;
}

// The picture decoder: every input is decoded twice, by our reader of the
// common forms and by libpng alone, and the two must agree on every row both
// give, and on whether the picture is whole. The first byte is the harness's
// own: bit 0 has every chunk's checksum put right first (so mutations reach
// the inflater and the row filters rather than stopping at a checksum), bit
// 1 keeps only some of each row's columns. On a damaged stream the two may
// stop at different rows: ISA-L finds damage a block at a time, and given raw
// deflate it reads neither zlib's header nor its checksum, so it may stop
// sooner, later, or give every row where libpng wants that checksum. What it
// finds damaged, libpng finds damaged too.
#include <string>
#include <vector>

#include "platform/sdl/png_rows.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) PutChunkChecksumsRight(&file);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    platform::sdl::PngRows ours, libpng;
    const bool begun = ours.Begin(bytes, file.size());
    FuzzCheck(begun == libpng.Begin(bytes, file.size(), true), "both readers take the same headers");
    if (!begun || ours.interlaced()) return 0;
    FuzzCheck(ours.width() == libpng.width() && ours.height() == libpng.height(), "both read the same size");
    const int w = ours.width();
    const int left = data[0] & 2 ? w / 3 : 0, right = data[0] & 2 ? w - w / 4 : w;
    std::vector<unsigned char> ourRow(static_cast<size_t>(w) * 4), libpngRow(ourRow.size());
    int ourRows = 0, libpngRows = 0;
    for (int y = 0; y < ours.height(); ++y) {
        if (ourRows == y && ours.NextRow(ourRow.data(), left, right)) ++ourRows;
        if (libpngRows == y && libpng.NextRow(libpngRow.data())) ++libpngRows;
        if (ourRows == y + 1 && libpngRows == y + 1)
            FuzzCheck(std::memcmp(ourRow.data() + left * 4, libpngRow.data() + left * 4, (right - left) * 4) == 0,
                      "a row both readers give is the same row");
        if (ourRows <= y && libpngRows <= y) break;
    }
    FuzzCheck(ourRows == ours.height() || libpngRows < libpng.height(),
              "a picture libpng reads whole is whole for our reader too");
    return 0;
}

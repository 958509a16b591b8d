/*
 * Builds a font file in memory, then puts it on disk. WriteDft checks the line metrics and each
 * glyph in turn while filling two buffers side by side: 12-byte records and the coverage bytes
 * they point into. The header is built once both sizes are known. Nothing touches the disk until
 * every glyph has passed.
 */
#include "tools/fontbake/dft_writer.h"

#include <cstdio>
#include <cstring>

namespace fontbake {
namespace {

// The low byte goes first whatever the host's byte order: 0x8140 is stored as 40 81.
void Put16(std::vector<uint8_t>* out, unsigned v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

bool Fits(int v, int lo, int hi) { return v >= lo && v <= hi; }

// These are the ranges of the one-byte fields, signed for left and top. Without this test the
// casts in WriteDft would wrap silently, a width of 256 becoming 0.
bool GlyphFits(const BakedGlyph& g) {
    const RenderedGlyph& r = g.glyph;
    return Fits(r.width, 0, 255) && Fits(r.height, 0, 255) && Fits(r.left, -128, 127) &&
           Fits(r.top, -128, 127) && Fits(r.advance, 0, 255);
}

}  // namespace

bool WriteDft(const std::string& path, int lineHeight, int ascent,
              const std::vector<BakedGlyph>& glyphs) {
    if (!Fits(lineHeight, 1, 0xFFFF) || !Fits(ascent, 0, 0xFFFF)) {
        std::fprintf(stderr, "kelm-fontbake: line height %d / ascent %d out of range\n",
                     lineHeight, ascent);
        return false;
    }
    std::vector<uint8_t> table, coverage;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const BakedGlyph& g = glyphs[i];
        // Equal codes are refused as well, so a code appears at most once.
        if (i > 0 && glyphs[i - 1].code >= g.code) {
            std::fprintf(stderr, "kelm-fontbake: glyphs out of order at %04X\n", g.code);
            return false;
        }
        if (!GlyphFits(g)) {
            std::fprintf(stderr, "kelm-fontbake: glyph %04X does not fit the format\n", g.code);
            return false;
        }
        const RenderedGlyph& r = g.glyph;
        Put16(&table, g.code);
        table.push_back(static_cast<uint8_t>(r.width));
        table.push_back(static_cast<uint8_t>(r.height));
        table.push_back(static_cast<uint8_t>(static_cast<int8_t>(r.left)));
        table.push_back(static_cast<uint8_t>(static_cast<int8_t>(r.top)));
        table.push_back(static_cast<uint8_t>(r.advance));
        // This zero brings the bytes before the offset to 8 and the record to 12.
        table.push_back(0);
        // Taken before the glyph's own bytes are appended, and counted from the start of the
        // coverage block, not of the file: after a first glyph of 120 bytes the second gets 120.
        Put32(&table, static_cast<uint32_t>(coverage.size()));
        coverage.insert(coverage.end(), r.coverage.begin(), r.coverage.end());
    }

    std::vector<uint8_t> file;
    const char magic[8] = {'K', 'E', 'L', 'M', 'D', 'F', 'T', '1'};
    file.insert(file.end(), magic, magic + 8);
    Put16(&file, static_cast<unsigned>(lineHeight));
    Put16(&file, static_cast<unsigned>(ascent));
    Put32(&file, static_cast<uint32_t>(glyphs.size()));
    Put32(&file, static_cast<uint32_t>(coverage.size()));
    // Four zero bytes bring the header to 24 bytes; the records follow at once.
    Put32(&file, 0);
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), coverage.begin(), coverage.end());

    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        std::perror(("kelm-fontbake: " + temp).c_str());
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Buffered bytes may reach the disk only here, so a full disk can show up at the close. It
    // runs even after a short write, so the handle is not leaked.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::perror(("kelm-fontbake: " + path).c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace fontbake

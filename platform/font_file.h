// Our pre-rendered font format (.dft), read without SDL so that the tools
// can draw labels with the same glyphs the game shows.
//
// Layout, all integers little-endian:
//   header, 24 bytes:
//     char     magic[8]      "KELMDFT1"
//     uint16   lineHeight    pixels from one row of text to the next
//     uint16   ascent        baseline, in pixels below the top of a row
//     uint32   glyphCount
//     uint32   bitmapBytes   size of the coverage area at the end
//     uint32   reserved      0
//   glyph table, glyphCount entries of 12 bytes, sorted by code:
//     uint16   code          Shift-JIS: a single byte as itself (0x20..0x7E,
//                            0xA1..0xDF), a double-byte character as
//                            lead << 8 | trail
//     uint8    width, height the coverage bitmap's size
//     int8     left          bitmap x offset from the pen position
//     int8     top           bitmap y offset from the top of the row
//     uint8    advance       pen movement
//     uint8    pad           0
//     uint32   offset        into the coverage area
//   coverage area: width x height bytes per glyph, 0 (empty) .. 255 (ink).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mapped_file.h"

namespace platform {

struct FontGlyph {
    uint16_t code;
    uint8_t width, height;
    int8_t left, top;
    uint8_t advance;
    const uint8_t* coverage;  // width * height bytes
};

class FontFile {
public:
    FontFile() = default;
    // The glyphs point into the file's bytes, so a copy would point into the
    // original; moving keeps the bytes where they are.
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    FontFile(FontFile&&) = default;
    FontFile& operator=(FontFile&&) = default;

    // False when the file is missing, unreadable, or not in our format (the
    // last case, a damaged file of ours included, prints one line on stderr
    // saying so). A failed load leaves the font empty.
    bool Load(const char* utf8Path);
    // The glyph for a Shift-JIS code, or nullptr when the font has none.
    const FontGlyph* Find(uint16_t code) const;
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }

private:
    int lineHeight_ = 0, ascent_ = 0;
    // On the heap, so that moving the font leaves its bytes where they are.
    std::unique_ptr<MappedFile> file_;
    std::vector<FontGlyph> glyphs_;  // sorted by code, pointing into file_
};

// Measures the pixel width of a Shift-JIS string drawn with this font.
int MeasureText(const FontFile& font, const char* sjis);

// Reads the character at the start of a Shift-JIS string into *code: a
// single byte as itself, a double byte as lead << 8 | trail. Gives the bytes
// it takes (1 or 2), or 0 at the terminator and at a lead byte cut off by it,
// which ends the text; nothing past the terminator is read.
int NextSjisCharacter(const char* sjis, uint16_t* code);

// How far the pen moves for a character: its glyph's advance (glyph is
// font.Find(code)), or for a character the font lacks, half the width of a
// full-width space for a single byte and the whole width for a double byte.
int PenAdvance(const FontFile& font, uint16_t code, const FontGlyph* glyph);

}  // namespace platform

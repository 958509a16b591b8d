// Writes our pre-rendered font format (laid out in platform/font_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontbake/glyph_render.h"

namespace fontbake {

struct BakedGlyph {
    uint16_t code;  // Shift-JIS
    RenderedGlyph glyph;
};

// Glyphs must be in ascending code order. The file is written beside the
// target and renamed over it, so a failed bake never leaves a half file that
// looks finished. False, with a message on stderr, on failure (including a
// glyph whose metrics do not fit the format's fields).
bool WriteDft(const std::string& path, int lineHeight, int ascent,
              const std::vector<BakedGlyph>& glyphs);

}  // namespace fontbake

// Labels on buttons and pictures, drawn with the same baked glyphs the game
// uses for its text (resource/*.dft), so the pictures and the game's own
// writing look like one hand.
#pragma once

#include <string>

#include "platform/font_file.h"
#include "tools/resgen/canvas.h"

namespace resgen {

struct LabelStyle {
    Rgba colour;
    float scale = 1.0f;          // glyphs are resampled when not 1
    Rgba shadow{0, 0, 0, 0};     // drawn first, offset by shadowOffset
    float shadowOffset = 1.0f;
    float tracking = 0.0f;       // extra pixels between characters
};

// Width in pixels of UTF-8 text in the font at the style's scale; -1 when the
// text has no Shift-JIS form or a character is missing from the font.
float LabelWidth(const platform::FontFile& font, const std::string& utf8, const LabelStyle& style);

// Draws the text with the top of its row at (x, y). False (with a line on
// stderr) when the text cannot be drawn in this font.
bool DrawLabel(Canvas& canvas, const platform::FontFile& font, const std::string& utf8, float x,
               float y, const LabelStyle& style);

// Centres the text's row on (cx, cy).
bool DrawLabelCentred(Canvas& canvas, const platform::FontFile& font, const std::string& utf8,
                      float cx, float cy, const LabelStyle& style);

}  // namespace resgen

/*
 * Draws lines of text onto a canvas from baked glyph bitmaps. UTF-8 text is turned into Shift-JIS,
 * cut into codes and looked up in the font before a single pixel is touched, so a label that
 * cannot be drawn leaves the canvas as it was. The resolved glyphs are then either blended pixel
 * for pixel or resampled, depending on scale and position. Measuring follows the same lookup and
 * advances as drawing, which is what lets centring work.
 */
#include "tools/resgen/label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/sjis.h"

namespace resgen {

namespace {

// Splits Shift-JIS bytes into the glyph codes the font is keyed by.
std::vector<uint16_t> GlyphCodes(const std::string& sjis) {
    std::vector<uint16_t> codes;
    for (size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        // A lead byte takes the next byte with it: 0x82 0xA0 becomes the code 0x82A0. A lead byte
        // that ends the string has no partner and is kept as a code of its own.
        if (platform::IsSjisLeadByte(b) && i + 1 < sjis.size()) {
            codes.push_back(static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(sjis[i + 1])));
            ++i;
        } else {
            codes.push_back(b);
        }
    }
    return codes;
}

// Appends pointers that lead into the font, so the font must outlive the list. After a failure the
// list may already hold the glyphs before the missing one.
bool Resolve(const platform::FontFile& font, const std::string& utf8,
             std::vector<const platform::FontGlyph*>* glyphs) {
    std::string sjis;
    if (!platform::Utf8ToSjis(utf8, &sjis)) {
        std::fprintf(stderr, "kelm-resgen: label \"%s\" has no Shift-JIS form\n", utf8.c_str());
        return false;
    }
    for (uint16_t code : GlyphCodes(sjis)) {
        const platform::FontGlyph* g = font.Find(code);
        if (!g) {
            std::fprintf(stderr, "kelm-resgen: the font has no glyph 0x%04X for label \"%s\"\n", code,
                         utf8.c_str());
            return false;
        }
        glyphs->push_back(g);
    }
    return true;
}

float Coverage(const platform::FontGlyph& g, int x, int y) {
    // Samples outside the bitmap count as empty, so the resampler can read one pixel past an edge
    // and fade to nothing there.
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0.0f;
    return g.coverage[y * g.width + x] / 255.0f;
}

// Bilinear resampling; enlarged glyphs get their soft ramps steepened again
// so that a title set at three times the baked size still has crisp edges.
float ScaledCoverage(const platform::FontGlyph& g, float sx, float sy, float scale) {
    // Pixel centres lie at half coordinates: sx = 0.5 gives fx = 0, exactly the first column with
    // no blending.
    const float fx = sx - 0.5f, fy = sy - 0.5f;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float top = Coverage(g, ix, iy) * (1 - tx) + Coverage(g, ix + 1, iy) * tx;
    const float bottom = Coverage(g, ix, iy + 1) * (1 - tx) + Coverage(g, ix + 1, iy + 1) * tx;
    const float c = top * (1 - ty) + bottom * ty;
    if (scale < 1.5f) return c;
    // Coverage below sharp becomes 0 and above 1 - sharp becomes 1. At scale 3 the cap of 0.35
    // applies, so only 0.35 to 0.65 still ramps; 0.5 stays 0.5, which keeps the stroke's weight.
    const float sharp = std::min(0.35f, 0.12f * scale);
    const float t = std::clamp((c - sharp) / (1 - 2 * sharp), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void DrawGlyphs(Canvas& canvas, const std::vector<const platform::FontGlyph*>& glyphs, float x,
                float y, Rgba colour, const LabelStyle& style) {
    const float s = style.scale;
    float pen = x;
    for (const platform::FontGlyph* g : glyphs) {
        const float gx = pen + g->left * s, gy = y + g->top * s;
        // Unscaled glyphs on whole pixels are copied as baked. Fractional tracking or a fractional
        // start sends even scale 1 through the resampler.
        if (s == 1.0f && gx == std::floor(gx) && gy == std::floor(gy)) {
            for (int j = 0; j < g->height; ++j)
                for (int i = 0; i < g->width; ++i)
                    canvas.Blend(static_cast<int>(gx) + i, static_cast<int>(gy) + j, colour,
                                 Coverage(*g, i, j));
        } else {
            const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
            const int x1 = static_cast<int>(std::ceil(gx + g->width * s)) + 1;
            const int y1 = static_cast<int>(std::ceil(gy + g->height * s)) + 1;
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px) {
                    // Maps the centre of a canvas pixel back into the glyph: with gx = 10 and s =
                    // 2, pixel 13 samples at 1.75.
                    const float c = ScaledCoverage(*g, (px + 0.5f - gx) / s, (py + 0.5f - gy) / s, s);
                    if (c > 0) canvas.Blend(px, py, colour, c);
                }
        }
        pen += g->advance * s + style.tracking;
    }
}

}  // namespace

float LabelWidth(const platform::FontFile& font, const std::string& utf8, const LabelStyle& style) {
    std::vector<const platform::FontGlyph*> glyphs;
    if (!Resolve(font, utf8, &glyphs)) return -1;
    float w = 0;
    for (const platform::FontGlyph* g : glyphs) w += g->advance * style.scale + style.tracking;
    // Tracking goes between characters, so the one added after the last is taken off: two advances
    // of 10 with tracking 2 make 22.
    return glyphs.empty() ? 0 : w - style.tracking;
}

bool DrawLabel(Canvas& canvas, const platform::FontFile& font, const std::string& utf8, float x,
               float y, const LabelStyle& style) {
    std::vector<const platform::FontGlyph*> glyphs;
    if (!Resolve(font, utf8, &glyphs)) return false;
    if (style.shadow.a > 0)
        DrawGlyphs(canvas, glyphs, x + style.shadowOffset, y + style.shadowOffset, style.shadow, style);
    DrawGlyphs(canvas, glyphs, x, y, style.colour, style);
    return true;
}

bool DrawLabelCentred(Canvas& canvas, const platform::FontFile& font, const std::string& utf8,
                      float cx, float cy, const LabelStyle& style) {
    const float w = LabelWidth(font, utf8, style);
    // The width lookup has already reported the failure; going on would print it twice.
    if (w < 0) return false;
    const float h = font.lineHeight() * style.scale;
    // Rounding the corner lets unscaled text start on a whole pixel, where the plain copy can be
    // used.
    return DrawLabel(canvas, font, utf8, std::round(cx - w / 2), std::round(cy - h / 2), style);
}

}  // namespace resgen

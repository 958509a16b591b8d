/*
 * Draws the parts of a standing figure that stay the same from one expression to the next and
 * stacks them on two canvases, one to lie under the face features and one over them.
 * DrawFigureLayers drives it, calling the part drawers in painting order; later parts cover
 * earlier ones on the same canvas, so that order decides what hides what. Ink and HeadShape are
 * shared with the hair drawing, so changing either alters hair as well as heads.
 */
#include "tools/resgen/figure.h"

namespace resgen {

void Ink(Canvas& c, const Shape& s, const PaintFn& paint, Rgba line, float outline) {
    // The grown shape goes down first and the real one on top, leaving just a rim of `outline`
    // pixels visible. Zero or less skips the rim.
    if (outline > 0) Fill(c, Offset(s, outline), line);
    Fill(c, s, paint);
}

void Ink(Canvas& c, const Shape& s, Rgba fill, float outline) {
    Ink(c, s, [fill](float, float) { return fill; }, Shade(fill, 0.42f), outline);
}

Shape HeadShape() {
    // The path ends level with its start, so the polygon closes along y = 140. That seam runs from
    // x = 120 to 276, inside the circle, and vanishes in the union.
    const std::vector<Vec> jaw = Path({120, 140})
                                     .CubicTo({121, 200}, {160, 250}, {kCx, 262})
                                     .CubicTo({236, 250}, {275, 200}, {276, 140})
                                     .points();
    return Union(Circle(kCx, 146, 80), Polygon(jaw));
}

void DrawHead(Canvas& c, const Look& look) {
    const Rgba skin = look.skin;
    const Rgba line = Shade(skin, 0.55f);
    // Ears first, so the head's outline runs over their inner edge; a hood
    // hides them.
    if (look.hair != HairStyle::Hood) {
        Ink(c, Ellipse(121, 190, 10, 17, -8), skin);
        Ink(c, Ellipse(275, 190, 10, 17, 8), skin);
        Fill(c, Ellipse(122, 191, 4, 9, -8), Shade(skin, 0.85f));
        Fill(c, Ellipse(274, 191, 4, 9, 8), Shade(skin, 0.85f));
    }
    const Shape head = HeadShape();
    Ink(c, head, RadialGradient({kCx, 200}, 110, skin, Shade(skin, 0.93f)), line, 1.8f);
    // Soft cheek warmth, and the small nose drawn as a shadow on one side.
    Fill(c, Intersect(Ellipse(156, 222, 18, 10), head), WithAlpha(Hex(0xF4A0A0), 0.22f), 6);
    Fill(c, Intersect(Ellipse(240, 222, 18, 10), head), WithAlpha(Hex(0xF4A0A0), 0.22f), 6);
    Fill(c, Stroke({{201, 206}, {203, 214}, {199, 217}}, 1.6f), WithAlpha(line, 0.8f));
}

void DrawGlasses(Canvas& c, const Look& look) {
    const Rgba frame = Hex(0x3A3440);
    for (float side : {-1.0f, 1.0f}) {
        // Lens centres fall at x = 162 and 234, making the inner edges 187 and 209, exactly where
        // the bridge below starts and ends.
        const float x = kCx + side * (kEyeDx + 2);
        const Shape lens = RoundRect(x - 25, kEyeY - 20, x + 25, kEyeY + 19, 9);
        Fill(c, lens, WithAlpha(Hex(0xDDEEFF), 0.16f));
        Fill(c, Subtract(Offset(lens, 2.2f), lens), frame);
        // A glint across each lens.
        Fill(c, Intersect(lens, Capsule({x - 14, kEyeY + 14}, {x + 6, kEyeY - 18}, 3)), WithAlpha(Hex(0xFFFFFF), 0.45f));
        Fill(c, Capsule({x + side * 27, kEyeY - 10}, {x + side * 44, kEyeY - 14}, 2), frame);
    }
    Fill(c, Stroke(Path({kCx - 11, kEyeY - 6}).QuadTo({kCx, kEyeY - 12}, {kCx + 11, kEyeY - 6}).points(), 3), frame);
    (void)look;
}

// A painter's beret, worn tilted, in the accent colour.
void DrawHat(Canvas& c, const Look& look) {
    const Shape beret = Union(Ellipse(kCx + 14, 74, 92, 34, -8), Ellipse(kCx + 6, 92, 84, 16, -6));
    Ink(c, beret, LinearGradient({0, 40}, Shade(look.accent, 1.2f), {0, 108}, Shade(look.accent, 0.75f)), Shade(look.accent, 0.4f));
    Fill(c, Capsule({kCx + 18, 42}, {kCx + 22, 32}, 3), Shade(look.accent, 0.6f));
}

FigureLayers DrawFigureLayers(const Look& look) {
    FigureLayers layers{Canvas(396, 600), Canvas(396, 600)};
    DrawBackHair(layers.below, look);
    DrawBody(layers.below, look);
    DrawHead(layers.below, look);
    DrawFrontHair(layers.above, look);
    if (look.glasses) DrawGlasses(layers.above, look);
    if (look.hat != Hat::None) DrawHat(layers.above, look);
    return layers;
}

}  // namespace resgen

// Hair: a mass behind the head and body, and the crown with its fringe in
// front of the face, one pair of drawings per style.
#include <cmath>

#include "tools/resgen/figure.h"

namespace resgen {

namespace {

constexpr float kPi = 3.14159265f;

// Takes `a` by value, so the caller's list stays as it was. Points are appended in order and none
// are merged, so the end of `a` must lie next to the start of `b` on the outline.
std::vector<Vec> Join(std::vector<Vec> a, const std::vector<Vec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A vertical gradient in canvas coordinates, not relative to the shape. Pass roughly the y range
// the shape covers: a tail hanging from 96 to 470 uses 90 and 470, while a narrower range would
// leave its lower part without shading.
PaintFn HairPaint(const Look& look, float top, float bottom) {
    return LinearGradient({0, top}, Shade(look.hairColour, 1.18f), {0, bottom},
                          Shade(look.hairColour, 0.78f));
}

void Mass(Canvas& c, const Shape& s, const Look& look, float top, float bottom) {
    Ink(c, s, HairPaint(look, top, bottom), Shade(look.hairColour, 0.38f), 1.8f);
}

// Each inner list is one separate line. Nothing clips them to the hair, so their points have to be
// chosen inside the mass they decorate.
void Strands(Canvas& c, const Look& look, const std::vector<std::vector<Vec>>& lines) {
    for (const auto& l : lines) Fill(c, Stroke(l, 1.6f), WithAlpha(Shade(look.hairColour, 0.55f), 0.8f));
}

// The shine band across the crown that drawn hair always has.
void Shine(Canvas& c, const Shape& crown, const Look& look) {
    // The inner ellipse sits 4 pixels lower than the outer one, so the ring is 12 pixels thick at
    // the top (76 to 88) and 4 at the bottom. The rectangle then cuts away everything below y =
    // 118, leaving the upper arc.
    const Shape band = Subtract(Ellipse(kCx, 146, 78, 70), Ellipse(kCx, 150, 70, 62));
    const Shape upper = Rect(90, 60, 306, 118);
    Fill(c, Intersect(Intersect(crown, band), upper), WithAlpha(Shade(look.hairColour, 1.7f), 0.45f), 1.5f);
}

// Crown plus fringe: the arc over the skull from the left side lock to the
// right one, then the fringe's hem points from right to left.
Shape CrownAndFringe(float sideBottomL, float sideBottomR, const std::vector<Vec>& hemRightToLeft) {
    // The outline starts at the tip of the left side lock and goes clockwise, so the hem must run
    // right to left or the polygon crosses itself. The two side values are the y of the lock tips,
    // and the inner edges end 40 higher: 272 gives tips at 272 and inner corners at 232.
    std::vector<Vec> pts = {{112, sideBottomL}, {106, 170}};
    pts = Join(pts, Arc(kCx, 146, 92, 90, 192, 348));
    pts.push_back({290, 170});
    pts.push_back({284, sideBottomR});
    pts.push_back({268, sideBottomR - 40});
    pts = Join(pts, hemRightToLeft);
    pts.push_back({128, sideBottomL - 40});
    return Polygon(pts);
}

// Shadow the fringe throws on the forehead, drawn before the fringe.
void FringeShadow(Canvas& c, const Shape& fringe, const Look& look) {
    // Once the fringe covers its own area, what stays visible is the strip under the hem made by
    // the shift of 7 pixels. Clipping to the head keeps the shadow off the background and the
    // body.
    Fill(c, Intersect(Translate(fringe, 0, 7), HeadShape()), WithAlpha(Shade(look.skin, 0.8f), 0.7f), 2);
}

void FrontWith(Canvas& c, const Look& look, const Shape& front,
               const std::vector<std::vector<Vec>>& strands) {
    // The order matters: the hair must cover the shadow, and the shine and strands must lie on the
    // hair. The gradient starts at 56, the top of the crown arc (146 - 90).
    FringeShadow(c, front, look);
    Mass(c, front, look, 56, 230);
    Shine(c, front, look);
    Strands(c, look, strands);
}

// ---- back hair -------------------------------------------------------------

void BackBob(Canvas& c, const Look& look) {
    // The end angle runs past 360 so that one sweep goes over the top and on to 20 degrees below
    // the right side. The two curves after it bring the outline down to the hem at y = 304 and
    // back up the left.
    auto pts = Join(Arc(kCx, 150, 98, 96, 160, 380),
                    Path({296, 230}).CubicTo({300, 270}, {290, 300}, {262, 304}).points());
    pts = Join(pts, Path({134, 304}).CubicTo({106, 300}, {96, 270}, {100, 230}).points());
    Mass(c, Polygon(pts), look, 60, 300);
}

void BackLong(Canvas& c, const Look& look) {
    auto pts = Join(Arc(kCx, 150, 96, 96, 170, 370),
                    Path({294, 200}).CubicTo({318, 300}, {336, 420}, {330, 520}).points());
    pts.push_back({290, 540});
    pts.push_back({250, 520});
    pts.push_back({146, 520});
    pts.push_back({106, 540});
    // Mirrors the right-hand curve about the axis, x becoming 396 - x (330 to 66, 294 to 102). It
    // runs upwards, so its control points come in the opposite order; change both sides together.
    pts = Join(pts, Path({66, 520}).CubicTo({60, 420}, {78, 300}, {102, 200}).points());
    Mass(c, Polygon(pts), look, 60, 540);
    Strands(c, look, {{{110, 260}, {96, 380}, {90, 500}}, {{286, 260}, {300, 380}, {306, 500}}});
}

void BackBun(Canvas& c, const Look& look) {
    // The skull mass comes first so that the knot and its outline lie over it. The knot spans y 28
    // to 96 (62 ± 34), which is also its gradient range.
    Mass(c, Circle(kCx, 150, 92), look, 60, 240);
    Mass(c, Ellipse(kCx, 62, 44, 34), look, 28, 96);
    Strands(c, look, {{{170, 50}, {190, 70}, {228, 66}}, {{176, 80}, {206, 88}, {232, 72}}});
    // A hairpin with a small flower, in the accent colour.
    Fill(c, Capsule({236, 40}, {292, 18}, 3), Hex(0xC9A45C));
    for (int i = 0; i < 5; ++i) {
        // Subtracting 90 degrees puts the first petal straight up at (238, 35), since y grows
        // downwards. Neighbouring petals are about 10.6 pixels apart with a radius of 7, so they
        // overlap into a flower, and the yellow centre covers the middle afterwards.
        const float a = (i * 72.0f - 90.0f) * kPi / 180.0f;
        Ink(c, Circle(238 + 9 * std::cos(a), 44 + 9 * std::sin(a), 7), look.accent, 1.2f);
    }
    Fill(c, Circle(238, 44, 4), Hex(0xFFE39A));
}

void BackTwinTails(Canvas& c, const Look& look) {
    Mass(c, Circle(kCx, 150, 92), look, 60, 240);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // The tail's root is at x = 102 or 294. Multiplying the horizontal offsets by s mirrors
        // one set of numbers for both sides.
        const float rx = kCx + s * 96;
        std::vector<Vec> tail = Path({rx - s * 8, 96})
                                    .CubicTo({rx + s * 70, 120}, {rx + s * 86, 300}, {rx + s * 40, 470})
                                    .CubicTo({rx + s * 30, 420}, {rx + s * 20, 330}, {rx - s * 6, 150})
                                    .points();
        Mass(c, Polygon(tail), look, 90, 470);
        Strands(c, look, {Path({rx + s * 10, 130}).CubicTo({rx + s * 60, 180}, {rx + s * 60, 330},
                                                          {rx + s * 38, 440}).points()});
        // Drawn after the tail to cover its root. The box is symmetric about rx and so needs no s.
        Ink(c, RoundRect(rx - 12, 92, rx + 12, 116, 6), look.accent, 1.4f);
    }
}

void BackShort(Canvas& c, const Look& look) {
    auto pts = Join(Arc(kCx, 146, 94, 94, 170, 370), {{288, 196}, {262, 214}, {134, 214}, {108, 196}});
    Mass(c, Polygon(pts), look, 56, 214);
}

void BackPonytail(Canvas& c, const Look& look) {
    Mass(c, Circle(kCx, 150, 92), look, 60, 240);
    // Goes down the outer edge to the tip at (322, 400) and back up the inner edge; the polygon
    // closes across the root, near the skull.
    std::vector<Vec> tail = Path({250, 84})
                                .CubicTo({340, 70}, {350, 220}, {322, 400})
                                .CubicTo({312, 330}, {300, 220}, {262, 140})
                                .points();
    Mass(c, Polygon(tail), look, 70, 400);
    Strands(c, look, {Path({268, 96}).CubicTo({330, 110}, {336, 240}, {320, 360}).points()});
    // The ribbon that ties it: two loops and two tails.
    const Rgba red = look.accent;
    Ink(c, Polygon({{284, 88}, {258, 62}, {256, 94}}), red, 1.4f);
    Ink(c, Polygon({{284, 88}, {314, 66}, {316, 96}}), red, 1.4f);
    Ink(c, Polygon({{282, 92}, {286, 134}, {296, 128}, {288, 92}}), red, 1.4f);
    Ink(c, Polygon({{288, 92}, {310, 126}, {316, 116}, {292, 88}}), red, 1.4f);
    // The knot comes last because it hides the corner at (284, 88) where both loops meet.
    Ink(c, Circle(284, 88, 7), Shade(red, 0.85f), 1.4f);
}

// The hood stands behind the head like back hair, in the cloak's cloth.
void BackHood(Canvas& c, const Look& look) {
    // Uses the cloth colour, so it calls Ink directly instead of Mass, which takes its colours
    // from the hair.
    auto pts = Join(Arc(kCx, 160, 122, 126, 160, 380),
                    {{322, 300}, {300, 340}, {96, 340}, {74, 300}});
    Ink(c, Polygon(pts), LinearGradient({0, 30}, Shade(look.clothMain, 1.1f), {0, 330},
                                        Shade(look.clothMain, 0.6f)),
        Shade(look.clothMain, 0.35f));
    // The dark inside of the hood. The head is painted later on the same canvas, so this shows as
    // a deep gap around it.
    Fill(c, Ellipse(kCx, 180, 100, 104), Shade(look.clothMain, 0.28f));
}

// ---- front hair ------------------------------------------------------------

void FrontBob(Canvas& c, const Look& look) {
    // Hem points alternate between lock tips (y 174 to 180) and the gaps between them (y 150 to
    // 152). The tips stop above the eye centres at 192.
    const Shape front = CrownAndFringe(
        272, 272,
        {{258, 150}, {246, 176}, {232, 150}, {214, 180}, {200, 152}, {184, 178}, {168, 150},
         {152, 174}, {140, 150}});
    FrontWith(c, look, front,
              {{{150, 90}, {160, 130}, {152, 168}}, {{200, 80}, {204, 120}, {212, 172}},
               {{246, 96}, {240, 130}, {244, 168}}});
}

void FrontLong(Canvas& c, const Look& look) {
    // A side parting: the fringe sweeps from the left parting to the right.
    const Shape front = CrownAndFringe(
        250, 250,
        {{266, 160}, {254, 186}, {238, 158}, {222, 178}, {206, 150}, {186, 166}, {170, 140},
         {150, 156}, {140, 132}});
    FrontWith(c, look, front,
              {{{160, 70}, {200, 110}, {236, 176}}, {{140, 90}, {176, 120}, {200, 148}},
               {{220, 80}, {250, 120}, {254, 178}}});
    // Front locks falling over the shoulders.
    for (int side = -1; side <= 1; side += 2) {
        // These locks follow the fringe, so they overlap its side locks. They are on the upper
        // layer and therefore also lie over the body.
        const float s = static_cast<float>(side);
        std::vector<Vec> lock = Path({kCx + s * 86, 160})
                                    .CubicTo({kCx + s * 100, 260}, {kCx + s * 112, 360}, {kCx + s * 96, 440})
                                    .CubicTo({kCx + s * 86, 380}, {kCx + s * 74, 280}, {kCx + s * 70, 170})
                                    .points();
        Mass(c, Polygon(lock), look, 160, 440);
        Strands(c, look, {Path({kCx + s * 84, 200}).CubicTo({kCx + s * 96, 280}, {kCx + s * 100, 350},
                                                            {kCx + s * 94, 420}).points()});
    }
}

void FrontBun(Canvas& c, const Look& look) {
    const Shape front = CrownAndFringe(
        236, 236,
        {{262, 156}, {246, 168}, {230, 146}, {212, 160}, {196, 140}, {180, 158}, {162, 144},
         {148, 164}, {136, 146}});
    FrontWith(c, look, front,
              {{{150, 84}, {176, 100}, {196, 140}}, {{246, 84}, {222, 100}, {200, 140}}});
}

void FrontTwinTails(Canvas& c, const Look& look) {
    const Shape front = CrownAndFringe(
        244, 244,
        {{262, 148}, {252, 174}, {240, 152}, {226, 182}, {212, 150}, {198, 178}, {184, 150},
         {170, 182}, {156, 152}, {146, 174}, {136, 150}});
    FrontWith(c, look, front,
              {{{170, 80}, {176, 120}, {170, 176}}, {{220, 80}, {216, 120}, {226, 176}}});
}

void FrontShort(Canvas& c, const Look& look) {
    const Shape front = CrownAndFringe(
        208, 208,
        {{270, 150}, {256, 162}, {250, 138}, {232, 160}, {222, 132}, {206, 156}, {194, 128},
         {178, 154}, {166, 130}, {150, 156}, {140, 136}, {128, 150}});
    FrontWith(c, look, front,
              {{{160, 80}, {176, 110}, {172, 150}}, {{210, 70}, {212, 110}, {206, 150}},
               {{250, 90}, {246, 120}, {254, 150}}});
}

void FrontPonytail(Canvas& c, const Look& look) {
    // The left lock ends 10 pixels higher than the right one, so the inner corners come out at 186
    // and 196.
    const Shape front = CrownAndFringe(
        226, 236,
        {{264, 152}, {250, 170}, {236, 140}, {220, 168}, {204, 134}, {186, 160}, {172, 128},
         {156, 150}, {144, 124}});
    FrontWith(c, look, front,
              {{{150, 90}, {186, 110}, {212, 160}}, {{200, 76}, {230, 110}, {246, 164}}});
}

// The hood's rim frames the face and casts it into shadow.
void FrontHood(Canvas& c, const Look& look) {
    // The outer arc runs left to right and the inner one right to left, so joined they bound a
    // band with the face opening left free. With both in the same direction the outline would
    // cross itself. The band is 38 pixels deep at the top (52 to 90).
    auto rim = Join(Arc(kCx, 168, 110, 116, 170, 370), Arc(kCx, 174, 86, 84, 360, 180));
    Ink(c, Polygon(rim), LinearGradient({0, 50}, Shade(look.clothMain, 1.25f), {0, 260},
                                        Shade(look.clothMain, 0.75f)),
        Shade(look.clothMain, 0.35f));
    // This lands on the layer above the face features, so it darkens the eyes and mouth as well as
    // the skin. The head clip keeps it from spilling past the jaw.
    Fill(c, Intersect(Ellipse(kCx, 178, 86, 84), HeadShape()), WithAlpha(Hex(0x0C0A14), 0.72f), 14);
    Fill(c, Stroke(Arc(kCx, 174, 88, 86, 190, 350), 2), WithAlpha(Shade(look.clothMain, 1.6f), 0.6f));
}

using HairFn = void (*)(Canvas&, const Look&);
// The back drawing goes on the layer below the face and the front one on the layer above, so a
// style needs both.
struct HairDrawing {
    HairFn back, front;
};

// Indexed by HairStyle.
constexpr HairDrawing kHair[] = {
    {BackBob, FrontBob},         {BackLong, FrontLong},   {BackBun, FrontBun},
    {BackTwinTails, FrontTwinTails}, {BackShort, FrontShort}, {BackPonytail, FrontPonytail},
    {BackHood, FrontHood},
};

}  // namespace

// The enum's value is the table index, so rows must follow the order of HairStyle, one per style:
// Bun has the value 2 and picks the third row. A new style needs its row at the matching position.
void DrawBackHair(Canvas& c, const Look& look) { kHair[static_cast<int>(look.hair)].back(c, look); }
void DrawFrontHair(Canvas& c, const Look& look) { kHair[static_cast<int>(look.hair)].front(c, look); }

}  // namespace resgen

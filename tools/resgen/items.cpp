// The twelve things the player can hold in 潮見荘の鈴, in the order of the
// item panel, and the "not held" picture; 96x96 each. Every icon is a full,
// opaque card: the choice grid draws the not-held picture opaque in some
// layouts and transparent in others, and a card looks the same both ways.
// Objects are drawn at twice the size and shrunk, for smooth edges.
//
//   0 fireworks ticket   4 wet sand          8  red ribbon
//   1 cabinet key        5 goldfish fan      9  half-written memo
//   2 blue paint         6 candy apple       10 fireworks timetable
//   3 old photograph     7 broken paintbrush 11 the moon bell
#include <cmath>
#include <string>

#include "tools/resgen/label.h"
#include "tools/resgen/pictures.h"
#include "tools/resgen/random.h"
#include "tools/resgen/shapes.h"

namespace resgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 192;  // drawing size; the files are half of it

const Rgba kGoldLight = Hex(0xF6DA86), kGoldDark = Hex(0xA8782A), kGoldLine = Hex(0x5A3A10);

// The anonymous namespace keeps this apart from the function of the same signature that draws the
// figures. Here the caller picks the line colour, and the rim is painted whatever its width.
void Ink(Canvas& c, const Shape& s, const PaintFn& paint, Rgba line, float w = 3.0f) {
    Fill(c, Offset(s, w), line);
    Fill(c, s, paint);
}
void Ink(Canvas& c, const Shape& s, Rgba fill, Rgba line, float w = 3.0f) {
    Ink(c, s, [fill](float, float) { return fill; }, line, w);
}
PaintFn Gold(float y0, float y1) { return LinearGradient({0, y0}, kGoldLight, {0, y1}, kGoldDark); }

// Angles are in degrees, and because y grows downwards a positive one turns clockwise on screen:
// (106, 96) turned by 90 about (96, 96) becomes (96, 106). Both offsets are taken before the point
// is overwritten, as the new y still needs the old x.
std::vector<Vec> Rotated(std::vector<Vec> pts, float cx, float cy, float deg) {
    const float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    for (Vec& p : pts) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
    return pts;
}

// Returns corner points rather than a shape so that they can go through Rotated first. They follow
// the perimeter, which Polygon needs to form a rectangle.
std::vector<Vec> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Has to be called before the object is inked, or it would darken the object itself. The offset of
// 6 and 8 becomes 3 and 4 in the file.
void Shadow(Canvas& c, const Shape& s) { Fill(c, Translate(s, 6, 8), WithAlpha(Hex(0x3A2A10), 0.25f), 6); }


// The caller sets *ok to true beforehand and the drawing can only lower it. The label call stands
// to the left of &&, so the text is still attempted after an earlier failure.
void Ticket(Canvas& c, const Fonts& fonts, bool* ok) {
    // The band, perforation and stamp use this same angle and pivot, which keeps them aligned with
    // the paper. Change the tilt in all of them together.
    const Shape paper = Polygon(Rotated(Box(22, 50, 170, 142), 96, 96, -7));
    Shadow(c, paper);
    Ink(c, paper, LinearGradient({0, 50}, Hex(0xFFF6E0), {0, 142}, Hex(0xF0DEB8)), Hex(0x8A6A3A), 2.5f);
    Fill(c, Intersect(paper, Polygon(Rotated(Box(22, 50, 170, 66), 96, 96, -7))), Hex(0x24306A));
    // The perforated stub.
    for (float y = 70; y < 142; y += 8) {
        // Turning a list of one point gives the dot's place on the tilted sheet. With y from 70 to
        // 134 in steps of 8 there are nine dots.
        const std::vector<Vec> p = Rotated({{134, y}}, 96, 96, -7);
        Fill(c, Circle(p[0].x, p[0].y, 1.8f), Hex(0x8A6A3A));
    }
    // A burst of fireworks printed on the ticket.
    const std::vector<Vec> centre = Rotated({{74, 100}}, 96, 96, -7);
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays, 22.5 degrees apart, reach from 8 to 30 pixels out. Just their centre was
        // turned with the ticket. Even and odd rays alternate in colour, which closes evenly
        // because 16 is even.
        const float a = i * kPi / 8;
        const Vec from{centre[0].x + 8 * std::cos(a), centre[0].y + 8 * std::sin(a)};
        const Vec to{centre[0].x + 30 * std::cos(a), centre[0].y + 30 * std::sin(a)};
        Fill(c, Capsule(from, to, 1.6f), i % 2 ? Hex(0xE8A020) : Hex(0xD83040));
        Fill(c, Circle(to.x, to.y, 2.6f), i % 2 ? Hex(0xE8A020) : Hex(0xD83040));
    }
    Fill(c, Circle(centre[0].x, centre[0].y, 4), Hex(0xFFD860));
    Fill(c, Polygon(Rotated(Box(140, 94, 162, 114), 96, 96, -7)), WithAlpha(Hex(0xD83040), 0.8f));
    LabelStyle style{Hex(0x24306A), 1.0f, {0, 0, 0, 0}, 1, 0};
    *ok = DrawLabelCentred(c, fonts.story, "招待券", 78, 134, style) && *ok;
}

void Key(Canvas& c) {
    const Shape bow = Subtract(Circle(58, 76, 34), Circle(58, 76, 15));
    // The shaft starts at x = 86 while the bow reaches 92. The bow is inked second, so its outline
    // runs cleanly over the overlap.
    const Shape shaft = Union(RoundRect(86, 68, 170, 84, 4),
                              Union(Rect(138, 80, 150, 108), Rect(156, 80, 166, 100)));
    // One shadow for the union; two separate translucent ones would add up to a darker patch where
    // the parts overlap.
    Shadow(c, Union(bow, shaft));
    Ink(c, shaft, Gold(68, 108), kGoldLine);
    Ink(c, bow, Gold(42, 110), kGoldLine);
    Fill(c, Subtract(Circle(58, 76, 26), Circle(58, 76, 22)), WithAlpha(kGoldDark, 0.6f));
    // A small tag on a string: the cabinet's.
    Fill(c, Stroke({{40, 100}, {36, 130}, {44, 146}}, 1.6f), Hex(0x8A2A2A));
    Ink(c, Polygon(Rotated(Box(26, 140, 62, 164), 44, 152, 12)), Hex(0xFFF6E0), Hex(0x8A6A3A), 2);
}

const Rgba kUltramarine = Hex(0x1F3FBF);

void BluePaint(Canvas& c) {
    // The tube is laid out level and then tilted. Its label, crimp and nozzle repeat the angle of
    // -18 and the pivot, so they stay attached to it.
    const std::vector<Vec> tube = Rotated({{40, 82}, {140, 74}, {150, 70}, {150, 122}, {140, 118}, {40, 110}}, 96, 96, -18);
    Shadow(c, Polygon(tube));
    Ink(c, Polygon(tube), LinearGradient({0, 60}, Hex(0xF4F6FA), {0, 130}, Hex(0x9AA2B4)), Hex(0x3A404E));
    Fill(c, Polygon(Rotated({{66, 80}, {122, 76}, {122, 116}, {66, 112}}, 96, 96, -18)), kUltramarine);
    Fill(c, Polygon(Rotated({{74, 92}, {114, 90}, {114, 98}, {74, 100}}, 96, 96, -18)), Hex(0xFFFFFF));
    // The crimped end and the nozzle with its cap off.
    const std::vector<Vec> crimp = Rotated({{150, 66}, {164, 66}, {164, 126}, {150, 126}}, 96, 96, -18);
    Ink(c, Polygon(crimp), Hex(0xC8CCD6), Hex(0x3A404E), 2);
    const std::vector<Vec> nozzle = Rotated({{24, 88}, {40, 86}, {40, 106}, {24, 104}}, 96, 96, -18);
    Ink(c, Polygon(nozzle), Hex(0xD8DCE4), Hex(0x3A404E), 2);
    // A squeeze of colour, still wet.
    const Shape blob = Union(Ellipse(30, 150, 24, 14, -10), Circle(20, 132, 10));
    Ink(c, blob, RadialGradient({24, 140}, 30, Hex(0x4A6AE8), kUltramarine), Hex(0x0A1A60), 2);
    Fill(c, Ellipse(24, 140, 6, 3, -20), WithAlpha(Hex(0xFFFFFF), 0.8f));
}

void OldPhotograph(Canvas& c) {
    const float turn = 6;
    // Turns a single point of the upright layout. Passing both ends of the sky gradient through it
    // makes the colours run along the tilted picture rather than down the canvas.
    auto at = [turn](float x, float y) { return Rotated({{x, y}}, 96, 96, turn)[0]; };
    const Shape card = Polygon(Rotated(Box(36, 28, 156, 164), 96, 96, turn));
    Shadow(c, card);
    Ink(c, card, Hex(0xF0E4C8), Hex(0x8A7A5A));
    // Whatever is in the picture is intersected with this window, so the bands and the figure end
    // at the print's edge and leave the pale border clear.
    const Shape pic = Polygon(Rotated(Box(46, 38, 146, 138), 96, 96, turn));
    // Sepia sky, the sea's horizon and the beach.
    Fill(c, pic, LinearGradient(at(0, 38), Hex(0xF0DEB8), at(0, 92), Hex(0xC8A87A)));
    Fill(c, Intersect(pic, Polygon(Rotated(Box(46, 88, 146, 110), 96, 96, turn))), Hex(0x9A7A54));
    Fill(c, Intersect(pic, Polygon(Rotated(Box(46, 110, 146, 138), 96, 96, turn))), Hex(0xB8986C));
    // An old woman in a kimono, holding up a small bell.
    const Rgba figure = Hex(0x3A2818);
    Fill(c, Intersect(pic, Polygon(Rotated({{74, 138}, {82, 88}, {110, 88}, {118, 138}}, 96, 96, turn))), figure);
    const Vec head = at(96, 74), bun = at(96, 60), hand = at(116, 80), bell = at(120, 70);
    Fill(c, Intersect(pic, Circle(head.x, head.y, 12)), Hex(0x8A6A48));
    Fill(c, Intersect(pic, Circle(bun.x, bun.y, 8)), figure);
    Fill(c, Intersect(pic, Capsule(at(106, 96), hand, 4)), figure);
    Fill(c, Intersect(pic, Circle(bell.x, bell.y, 7)), Hex(0xFFF6E0));
    // Age: a faded patch and a bent corner.
    Fill(c, Intersect(card, Ellipse(60, 50, 26, 18)), WithAlpha(Hex(0xFFF6E0), 0.3f), 6);
    // The triangle has its right angle at the card's lower right corner (156, 164) and sides of
    // 20, and turns with the card.
    Fill(c, Polygon(Rotated({{156, 164}, {136, 164}, {156, 144}}, 96, 96, turn)), Hex(0xD8C8A4));
}

void WetSand(Canvas& c) {
    // The constant seed makes the scatter of grains repeat from one run to the next.
    Random rng(4);
    const Shape mound = Polygon(Path({24, 150}).CubicTo({40, 110}, {70, 86}, {96, 86})
                                    .CubicTo({126, 86}, {154, 112}, {170, 150}).CubicTo({130, 166}, {60, 166}, {24, 150}).points());
    Shadow(c, mound);
    Fill(c, mound, [](float x, float y) {
        // Noise of 0.45 or less leaves the sand dry. Above that the dark tone grows three times as
        // fast as the noise: 0.6 gives 0.45, and the cap of 0.8 is reached near 0.72, so some of
        // the dry colour always remains.
        const float wet = Fbm(x / 18, y / 12, 9, 3);
        const Rgba dry = Mix(Hex(0xE2C48E), Hex(0xB8945C), (y - 86) / 80);
        return Mix(dry, Hex(0x7A6040), std::clamp((wet - 0.45f) * 3.0f, 0.0f, 0.8f));
    });
    for (int i = 0; i < 140; ++i) {
        const float x = rng.Range(30, 164), y = rng.Range(92, 158);
        // Distance is negative inside the shape, so this drops grains outside the mound or within
        // a pixel of its edge. Dropped grains are not replaced, so 140 is an upper limit.
        if (mound.Distance(x, y) > -1) continue;
        Fill(c, Circle(x, y, rng.Range(0.8f, 1.8f)), WithAlpha(rng.Unit() < 0.5f ? Hex(0xFFF0D0) : Hex(0x5A4428), 0.8f));
    }
    // A little shell, and the glint of water.
    Ink(c, Polygon(Path({124, 130}).QuadTo({140, 104}, {156, 130}).LineTo({124, 130}).points()), Hex(0xF8D8D0), Hex(0x9A6A60), 2);
    for (float dx : {-8.0f, 0.0f, 8.0f}) Fill(c, Capsule({140, 128}, {140 + dx, 112}, 0.8f), Hex(0xB88A80));
    Fill(c, Ellipse(70, 112, 10, 3, -15), WithAlpha(Hex(0xFFFFFF), 0.7f));
    Fill(c, Ellipse(104, 100, 6, 2, -10), WithAlpha(Hex(0xFFFFFF), 0.6f));
}

// At angle 0 the fish faces right, with the tail behind and the eye ahead of (x, y). All parts
// scale with size and turn about that point: a size of 14 puts the tail tips 28 pixels back.
void Goldfish(Canvas& c, float x, float y, float size, float angle) {
    const Rgba red = Hex(0xE8342C);
    const std::vector<Vec> tail = Rotated({{x - size * 1.0f, y}, {x - size * 2.0f, y - size * 0.8f},
                                           {x - size * 1.7f, y}, {x - size * 2.0f, y + size * 0.8f}}, x, y, angle);
    // The tail's root lies one size behind the centre and the body reaches 1.2 sizes, so the body,
    // painted next, covers the joint.
    Fill(c, Polygon(tail), WithAlpha(red, 0.85f));
    Fill(c, Ellipse(x, y, size * 1.2f, size * 0.7f, angle), red);
    const std::vector<Vec> eye = Rotated({{x + size * 0.7f, y - size * 0.15f}}, x, y, angle);
    Fill(c, Circle(eye[0].x, eye[0].y, size * 0.18f), Hex(0x101010));
}

void GoldfishFan(Canvas& c) {
    // The handle begins at y = 130, above the lower rim of the face at 142, and goes down first so
    // that the face hides its end. The face's shadow then falls across it too.
    Ink(c, Capsule({96, 130}, {96, 182}, 6), LinearGradient({90, 0}, Hex(0xE8D0A0), {102, 0}, Hex(0xB89868)), Hex(0x6A5030), 2);
    for (float y : {146.0f, 166.0f}) Fill(c, Rect(90, y, 102, y + 2), Hex(0x8A6A40));
    const Shape face = Circle(96, 80, 62);
    Shadow(c, face);
    Ink(c, face, RadialGradient({80, 64}, 90, Hex(0x2E3C7A), Hex(0x141C44)), Hex(0xF0E6D0), 3);
    for (int i = 0; i < 14; ++i) {
        const float a = i * kPi / 7;
        // Fourteen ribs cover the full circle. Clipping to the face trims their round ends, which
        // would otherwise stick out over the rim.
        Fill(c, Intersect(face, Capsule({96, 80}, {96 + 62 * std::cos(a), 80 + 62 * std::sin(a)}, 0.6f)),
             WithAlpha(Hex(0x5A6AA0), 0.5f));
    }
    Goldfish(c, 80, 66, 14, -15);
    Goldfish(c, 116, 100, 11, 200);
    for (const Vec& b : std::vector<Vec>{{128, 52}, {136, 42}, {60, 110}})
        Fill(c, Subtract(Circle(b.x, b.y, 4), Circle(b.x, b.y, 2.6f)), WithAlpha(Hex(0xCFE0FF), 0.8f));
}

void CandyApple(Canvas& c) {
    // The stick starts inside the apple and is painted before it, so it seems to be pushed in from
    // below.
    Ink(c, Capsule({96, 120}, {104, 184}, 4), Hex(0xE0C090), Hex(0x7A5A30), 2);
    // The flat ellipse widens the base and takes it down to y = 148, past the circle's own 142.
    const Shape apple = Union(Circle(96, 92, 50), Ellipse(96, 138, 40, 10));
    Shadow(c, apple);
    Ink(c, apple, RadialGradient({78, 72}, 80, Hex(0xFF6A6A), Hex(0x9A0A1A)), Hex(0x4A0008));
    Fill(c, Ellipse(76, 70, 16, 10, -30), WithAlpha(Hex(0xFFFFFF), 0.75f));
    Fill(c, Ellipse(120, 112, 6, 3, -30), WithAlpha(Hex(0xFFFFFF), 0.5f));
    Fill(c, Capsule({96, 44}, {100, 36}, 2.2f), Hex(0x5A3A1A));
}

void BrokenBrush(Canvas& c) {
    const Rgba wood = Hex(0xC8904A), line = Hex(0x5A3A18);
    Shadow(c, Capsule({26, 160}, {92, 108}, 7));
    Ink(c, Capsule({26, 160}, {88, 111}, 7), LinearGradient({0, 100}, Shade(wood, 1.2f), {0, 170}, wood), line, 2);
    // Jagged points laid over the round end of the handle, which would otherwise look finished
    // rather than snapped.
    Ink(c, Polygon({{84, 104}, {98, 100}, {92, 108}, {100, 112}, {90, 118}}), Shade(wood, 1.1f), line, 2);
    // The head end, snapped off and lying apart, its bristles full of blue.
    Ink(c, Polygon({{106, 96}, {112, 86}, {118, 94}, {114, 100}}), Shade(wood, 1.1f), line, 2);
    Ink(c, Capsule({112, 94}, {136, 74}, 7), LinearGradient({0, 70}, Shade(wood, 1.2f), {0, 100}, wood), line, 2);
    Ink(c, Polygon({{132, 70}, {146, 58}, {154, 66}, {140, 80}}), Hex(0xC8CCD6), Hex(0x3A404E), 2);
    // The gradient runs along the bristles, from bare brown at the ferrule to the same blue as the
    // paint tube's at the tip.
    Ink(c, Polygon(Path({146, 58}).QuadTo({166, 36}, {176, 26}).QuadTo({170, 44}, {154, 66}).points()),
        LinearGradient({146, 62}, Hex(0x8A6A4A), {176, 26}, kUltramarine), Hex(0x0A1A50), 2);
    Fill(c, Circle(150, 150, 5), kUltramarine);
    Fill(c, Circle(162, 160, 3), kUltramarine);
}

void RedRibbon(Canvas& c) {
    const Rgba red = Hex(0xD8202E);
    // One paint in canvas coordinates serves every piece, so tails, loops and knot have matching
    // tones at the same height.
    const PaintFn silk = LinearGradient({0, 50}, Hex(0xF0505A), {0, 150}, Hex(0x90101E));
    Shadow(c, Union(Ellipse(60, 84, 38, 26, -20), Ellipse(132, 84, 38, 26, 20)));
    Ink(c, Polygon({{90, 96}, {60, 168}, {78, 160}, {88, 172}, {100, 100}}), silk, Shade(red, 0.35f));
    Ink(c, Polygon({{102, 96}, {132, 168}, {114, 160}, {104, 172}, {92, 100}}), silk, Shade(red, 0.35f));
    Ink(c, Ellipse(60, 84, 38, 26, -20), silk, Shade(red, 0.35f));
    Ink(c, Ellipse(132, 84, 38, 26, 20), silk, Shade(red, 0.35f));
    Fill(c, Ellipse(62, 86, 20, 10, -20), WithAlpha(Hex(0x6A0010), 0.5f));
    Fill(c, Ellipse(130, 86, 20, 10, 20), WithAlpha(Hex(0x6A0010), 0.5f));
    // The knot comes last to cover the place where the loops and tails run together.
    Ink(c, RoundRect(84, 72, 108, 100, 8), silk, Shade(red, 0.35f));
}

void HalfWrittenMemo(Canvas& c, const Fonts& fonts, bool* ok) {
    // The outline goes along the top and right, then the tear runs leftwards from x = 166 to 34 in
    // steps of 11. Two remainders make its height irregular but fixed: i = 0, 1, 2, 3 give y =
    // 150, 151, 170, 146. The point pushed after the loop starts the left side.
    std::vector<Vec> paper = {{30, 28}, {162, 24}, {166, 120}};
    // The torn lower edge.
    for (int i = 0; i <= 12; ++i) paper.push_back({166 - i * 11.0f, 150 + ((i * 7) % 5) * 5.0f - (i % 2) * 9.0f});
    paper.push_back({26, 140});
    const Shape memo = Polygon(paper);
    Shadow(c, memo);
    Ink(c, memo, LinearGradient({0, 24}, Hex(0xFFFBE8), {0, 160}, Hex(0xEDE4C4)), Hex(0x8A7A50), 2);
    // Rules fall at y = 62, 94 and 126. The labels start at 30, 62 and 94, one step of 32 above
    // each rule, so move both together. The rules are longer than the paper is wide, and the clip
    // trims them.
    for (float y = 62; y < 150; y += 32) Fill(c, Intersect(memo, Rect(26, y, 170, y + 1.2f)), Hex(0x9AB8D8));
    // Hurried pencil: "eight o'clock, breaker, back door".
    LabelStyle pencil{Hex(0x2A2A4A), 1.15f, {0, 0, 0, 0}, 1, 0};
    *ok = DrawLabel(c, fonts.story, "八時", 40, 30, pencil) && *ok;
    *ok = DrawLabel(c, fonts.story, "ブレーカー", 40, 62, pencil) && *ok;
    pencil.colour = Hex(0xB02020);
    *ok = DrawLabel(c, fonts.story, "裏口", 40, 94, pencil) && *ok;
    Fill(c, Stroke({{96, 120}, {140, 112}}, 2), Hex(0xB02020));
}

void FireworksTimetable(Canvas& c, const Fonts& fonts, bool* ok) {
    const Shape sheet = Polygon(Rotated(Box(34, 20, 158, 172), 96, 96, 4));
    Shadow(c, sheet);
    Ink(c, sheet, Hex(0xFCFCF8), Hex(0x6A6A70), 2);
    Fill(c, Intersect(sheet, Polygon(Rotated(Box(34, 20, 158, 56), 96, 96, 4))), Hex(0x24306A));
    LabelStyle head{Hex(0xFFFFFF), 1.2f, {0, 0, 0, 0}, 1, 2};
    *ok = DrawLabelCentred(c, fonts.story, "花火", 96, 38, head) && *ok;
    // Rows start at y = 72, 102 and 132, and the grey bars end at x = 140, 128 and 116 so that
    // they look like entries of different length. The red time is written across the third row, so
    // it has to follow this loop.
    for (int row = 0; row < 3; ++row) {
        const float y = 72 + row * 30;
        Fill(c, Intersect(sheet, Rect(40, y + 24, 152, y + 25.5f)), Hex(0xB0B4C0));
        Fill(c, Rect(48, y + 8, 70, y + 14), Hex(0x8A8E9A));
        Fill(c, Rect(80, y + 8, 140 - row * 12, y + 14), Hex(0xB0B4C0));
    }
    // The new time, written in by hand and circled.
    LabelStyle time{Hex(0xC02020), 1.3f, {0, 0, 0, 0}, 1, 0};
    *ok = DrawLabelCentred(c, fonts.story, "8:30", 106, 150, time) && *ok;
    Fill(c, Subtract(Ellipse(106, 150, 34, 16), Ellipse(106, 150, 31, 13.5f)), Hex(0xC02020));
}

void MoonBell(Canvas& c) {
    Fill(c, Stroke(Path({96, 40}).CubicTo({70, 20}, {56, 40}, {40, 60}).points(), 4), Hex(0xC8202E));
    Fill(c, Stroke({{40, 60}, {34, 96}}, 3), Hex(0xC8202E));
    for (float dx : {-4.0f, 0.0f, 4.0f}) Fill(c, Capsule({34, 96}, {34 + dx, 118}, 1.4f), Hex(0xC8202E));
    // The ring reaches down to y = 58 and the body starts at 52, so the body, painted later,
    // covers its foot.
    Ink(c, Subtract(Circle(96, 46, 12), Circle(96, 46, 6)), Hex(0xC8CEDC), Hex(0x3A4058), 2);
    const Shape body = Circle(96, 108, 56);
    // The glow has to precede the body, or it would veil the metal. It does tint the cord and the
    // ring already drawn.
    Fill(c, Circle(96, 108, 90), WithAlpha(Hex(0xD8E4FF), 0.25f), 30);
    Shadow(c, body);
    Ink(c, body, RadialGradient({76, 86}, 90, Hex(0xFFFFFF), Hex(0x7A84A0)), Hex(0x2A3048));
    Fill(c, Intersect(body, Stroke(Path({40, 108}).QuadTo({96, 124}, {152, 108}).points(), 2.5f)), WithAlpha(Hex(0x3A4058), 0.8f));
    // The slit and its round ends, and a crescent moon chased in gold.
    Fill(c, Capsule({70, 138}, {122, 138}, 2.5f), Hex(0x1A1E30));
    Fill(c, Circle(68, 138, 5), Hex(0x1A1E30));
    Fill(c, Circle(124, 138, 5), Hex(0x1A1E30));
    // The cutting circle is shifted right and up, so the crescent is thickest at the lower left.
    // The gold runs from 68 to 100, the full height of the moon (84 ± 16).
    Fill(c, Subtract(Circle(96, 84, 16), Circle(104, 78, 14)), Gold(68, 100));
}

void QuestionMark(Canvas& c) {
    const Rgba ink = Hex(0x9098A8);
    Fill(c, Stroke(Path({66, 72}).CubicTo({66, 36}, {126, 36}, {126, 70}).CubicTo({126, 96}, {96, 96}, {96, 122}).points(), 18), ink);
    // The dot's top is at y = 137, which leaves a gap under the hook ending at 122.
    Fill(c, Circle(96, 148, 11), ink);
}

// Every card: a framed panel of parchment (or grey for the empty slot).
Canvas Card(Rgba light, Rgba dark, Rgba frame) {
    Canvas c(kSize, kSize);
    // Fills the whole square, corners included, which makes the card opaque everywhere. The
    // rounded panel on top leaves a border of 8 pixels, 4 after shrinking.
    Fill(c, Rect(0, 0, kSize, kSize), frame);
    Fill(c, RoundRect(8, 8, kSize - 8, kSize - 8, 12), LinearGradient({0, 0}, light, {0, kSize}, dark));
    Fill(c, Subtract(RoundRect(14, 14, kSize - 14, kSize - 14, 9), RoundRect(17, 17, kSize - 17, kSize - 17, 7)),
         WithAlpha(frame, 0.45f));
    return c;
}

using Drawing = std::function<void(Canvas&, const Fonts&, bool*)>;

// In the order of the item panel: item k is drawn by entry k.
const Drawing kItems[12] = {
    Ticket,
    [](Canvas& c, const Fonts&, bool*) { Key(c); },
    [](Canvas& c, const Fonts&, bool*) { BluePaint(c); },
    [](Canvas& c, const Fonts&, bool*) { OldPhotograph(c); },
    [](Canvas& c, const Fonts&, bool*) { WetSand(c); },
    [](Canvas& c, const Fonts&, bool*) { GoldfishFan(c); },
    [](Canvas& c, const Fonts&, bool*) { CandyApple(c); },
    [](Canvas& c, const Fonts&, bool*) { BrokenBrush(c); },
    [](Canvas& c, const Fonts&, bool*) { RedRibbon(c); },
    HalfWrittenMemo,
    FireworksTimetable,
    [](Canvas& c, const Fonts&, bool*) { MoonBell(c); },
};

}  // namespace

// Only queues the work; the drawing happens when the job runs. The job holds references to out and
// fonts, so both must outlive that run, while the pointer to the job list is used just during this
// call.
void AddItemJobs(Output& out, const Fonts& fonts, Jobs* jobs) {
    jobs->push_back([&out, &fonts] {
        bool ok = true;
        for (int k = 0; k < 12; ++k) {
            Canvas c = Card(Hex(0xFBF5E6), Hex(0xE6D8B8), Hex(0x8A6A3A));
            // The same k picks the drawing and the number in the file name, so reordering the
            // table changes which object ends up in which file.
            kItems[k](c, fonts, &ok);
            ok = out.WritePicture("resource/img/item/item" + std::to_string(k) + ".png", c.Resized(96, 96)) && ok;
        }
        Canvas none = Card(Hex(0x5A6070), Hex(0x3A3E4A), Hex(0x2A2E38));
        QuestionMark(none);
        // As in the loop, the write comes before && ok, so a failure earlier on does not stop the
        // remaining pictures from being written. The job returns true only if every label and file
        // succeeded.
        return out.WritePicture("resource/img/item/item_none.png", none.Resized(96, 96)) && ok;
    });
}

}  // namespace resgen

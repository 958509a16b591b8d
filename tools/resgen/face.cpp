// Eyes, brows, mouths and the marks that go with a mood (blush, sweat, tears,
// gloom, anger), and the table of expressions the sheets are made from.
#include <cmath>

#include "tools/resgen/figure.h"

namespace resgen {

// clang-format off
const Expression kExpressions[kExpressionCount] = {
    {Eyes::Open,      Brows::Neutral,   Mouth::Line,  NoExtra},        // calm
    {Eyes::Glad,      Brows::Neutral,   Mouth::Smile, NoExtra},        // smiling
    {Eyes::Smile,     Brows::Raised,    Mouth::Grin,  NoExtra},        // laughing
    {Eyes::Wide,      Brows::Raised,    Mouth::Oh,    NoExtra},        // surprised
    {Eyes::Narrow,    Brows::Angry,     Mouth::Teeth, Anger},          // angry
    {Eyes::Sad,       Brows::Worried,   Mouth::Frown, NoExtra},        // sad
    {Eyes::Open,      Brows::Worried,   Mouth::Wavy,  Sweat},          // worried
    {Eyes::Aside,     Brows::Skeptical, Mouth::Tiny,  NoExtra},        // thinking
    {Eyes::Aside,     Brows::Worried,   Mouth::Wavy,  Blush},          // embarrassed
    {Eyes::Half,      Brows::Skeptical, Mouth::Line,  NoExtra},        // suspicious
    {Eyes::Narrow,    Brows::Angry,     Mouth::Line,  NoExtra},        // determined
    {Eyes::Closed,    Brows::Worried,   Mouth::Oh,    Tears},          // crying
    {Eyes::Wide,      Brows::Worried,   Mouth::Teeth, Gloom},          // shocked
    {Eyes::Half,      Brows::Raised,    Mouth::Smirk, NoExtra},        // smug
    {Eyes::WinkRight, Brows::Raised,    Mouth::Grin,  Sparkle},        // winking
    {Eyes::Smile,     Brows::Worried,   Mouth::Wavy,  Sweat},          // awkward
    {Eyes::Half,      Brows::Angry,     Mouth::Pout,  Anger},          // annoyed
    {Eyes::Closed,    Brows::Neutral,   Mouth::Smile, NoExtra},        // serene
    {Eyes::Open,      Brows::Neutral,   Mouth::Talk,  NoExtra},        // talking
    {Eyes::Narrow,    Brows::Angry,     Mouth::Talk,  NoExtra},        // pressing a point
    {Eyes::Sad,       Brows::Worried,   Mouth::Smile, NoExtra},        // wistful
    {Eyes::Open,      Brows::Angry,     Mouth::Pout,  Blush},          // sulking
    {Eyes::Half,      Brows::Neutral,   Mouth::Tiny,  NoExtra},        // sleepy
    {Eyes::Teary,     Brows::Worried,   Mouth::Wavy,  NoExtra},        // close to tears
    {Eyes::Smile,     Brows::Neutral,   Mouth::Smile, Blush},          // bashful joy
    {Eyes::Wide,      Brows::Worried,   Mouth::Wavy,  Sweat | Gloom},  // frightened
    {Eyes::Closed,    Brows::Angry,     Mouth::Line,  NoExtra},        // deep in thought
};
// clang-format on

const Expression kHoodedExpression = {Eyes::Blank, Brows::Hidden, Mouth::Hidden, NoExtra};

namespace {

const Rgba kLash = Hex(0x2A1C22);
const Rgba kMouthLine = Hex(0x6E2E34);

// The features are small: fewer points along an arc than the hair's.
constexpr int kFeatureArcPoints = 16;

// Centre and half-axes of one eye. The side sign lets the same drawing code serve both eyes.
struct EyeSpot {
    float x, y, rx, ry;
    float side;  // -1 for the eye on the left of the picture, +1 on the right
    // Towards the nose: the left eye has side -1, so this gives x + rx, and the right eye gives x
    // - rx.
    float inner() const { return x - side * rx; }
    float outer() const { return x + side * rx; }
};

// Paints from back to front: white, iris, pupil, highlights, lashes. lookDx moves the iris, pupil
// and highlights together while the white and lashes stay put.
void OpenEye(Canvas& c, const Look& look, const EyeSpot& e, float irisScale, float lookDx) {
    const Shape white = Ellipse(e.x, e.y, e.rx, e.ry);
    Fill(c, white, Hex(0xFFFDFB));
    const float ix = e.x + lookDx;
    // Clipped to the white, so an iris that is shifted or enlarged cannot spill onto the skin.
    const Shape iris = Intersect(Ellipse(ix, e.y + 2, e.rx * 0.74f * irisScale, e.ry * 0.86f * irisScale), white);
    Fill(c, iris, LinearGradient({0, e.y - e.ry}, Shade(look.eyeColour, 0.45f), {0, e.y + e.ry},
                                 Shade(look.eyeColour, 1.35f)));
    Fill(c, Intersect(Ellipse(ix, e.y + 3, e.rx * 0.34f * irisScale, e.ry * 0.42f * irisScale), white),
         Shade(look.eyeColour, 0.25f));
    // Both highlights keep the same offsets in either eye instead of being mirrored, so the light
    // seems to come from one side.
    Fill(c, Circle(ix - e.rx * 0.28f, e.y - e.ry * 0.28f, 4.2f * irisScale), Hex(0xFFFFFF));
    Fill(c, Circle(ix + e.rx * 0.3f, e.y + e.ry * 0.35f, 2.0f * irisScale), WithAlpha(Hex(0xFFFFFF), 0.85f));
    // The upper lash line, heavier than the rest and flicked out at the
    // outer corner; a thin stroke below.
    Fill(c, Stroke(Arc(e.x, e.y + 1, e.rx + 2, e.ry + 1, 195, 345, kFeatureArcPoints), 4.6f), kLash);
    Fill(c, Capsule({e.outer() + e.side * 1, e.y - e.ry * 0.3f}, {e.outer() + e.side * 7, e.y - e.ry * 0.55f}, 1.8f), kLash);
    // Angles run clockwise from the right because y grows downwards, so 55 to 125 is a short arc
    // round the bottom, while the upper lash passes through 270 at the top.
    Fill(c, Stroke(Arc(e.x, e.y + 1, e.rx - 1, e.ry, 55, 125, 8), 1.4f), WithAlpha(kLash, 0.7f));
}

// A lid that lowers over the top of an open eye along a line from the outer
// corner at `outerY` to the inner corner at `innerY`.
void Lid(Canvas& c, const Look& look, const EyeSpot& e, float outerY, float innerY) {
    // Needs the open eye painted first, since it hides part of it with skin. Both ends reach 4
    // beyond the eye so that the lid line covers its full width.
    const Vec outer{e.outer() + e.side * 4, outerY}, inner{e.inner() - e.side * 4, innerY};
    const Shape above = Polygon({outer, inner, {inner.x, e.y - e.ry - 12}, {outer.x, e.y - e.ry - 12}});
    // The ellipse is 4 larger than the eye, which keeps the skin patch near the eye instead of
    // filling the whole quad up to the brow.
    Fill(c, Intersect(above, Ellipse(e.x, e.y, e.rx + 4, e.ry + 4)), look.skin);
    Fill(c, Capsule(outer, inner, 2.4f), kLash);
}

// A shut eye as a single stroke. The happy arc runs over the top of its ellipse and bows up; the
// other runs round the bottom and hangs down.
void ArcEye(Canvas& c, const EyeSpot& e, bool happy) {
    if (happy)
        Fill(c, Stroke(Arc(e.x, e.y + e.ry * 0.45f, e.rx, e.ry * 0.55f, 200, 340, kFeatureArcPoints), 4.2f), kLash);
    else
        Fill(c, Stroke(Arc(e.x, e.y - e.ry * 0.1f, e.rx, e.ry * 0.32f, 15, 165, kFeatureArcPoints), 4.0f), kLash);
}

// Most open kinds start from OpenEye and then paint over it, so the order of calls within a case
// matters.
void DrawEye(Canvas& c, const Look& look, const EyeSpot& e, Eyes kind) {
    switch (kind) {
        case Eyes::Open: OpenEye(c, look, e, 1.0f, 0); break;
        case Eyes::Glad: {
            // A smile lifts the cheeks: the lower lid rises in an arch.
            OpenEye(c, look, e, 1.0f, 0);
            // Skin with an ellipse cut out of it. The eye stays visible down to 0.8 of ry below
            // its centre in the middle, and the skin closes in higher towards the corners.
            const Shape cheek = Subtract(Rect(e.x - e.rx - 4, e.y + e.ry * 0.2f, e.x + e.rx + 4, e.y + e.ry + 6),
                                         Ellipse(e.x, e.y + e.ry * 0.25f, e.rx + 1, e.ry * 0.55f));
            Fill(c, Intersect(cheek, Ellipse(e.x, e.y, e.rx + 4, e.ry + 4)), look.skin);
            Fill(c, Stroke(Arc(e.x, e.y + e.ry * 0.25f, e.rx - 2, e.ry * 0.5f, 35, 145, 10), 1.8f), WithAlpha(kLash, 0.8f));
            break;
        }
        case Eyes::Smile: ArcEye(c, e, true); break;
        case Eyes::Closed: ArcEye(c, e, false); break;
        case Eyes::Wide: {
            // The white grows while the iris shrinks, leaving a ring of white round it: with rx 17
            // the white is 18.7 half-wide and the iris about 8.6, against 12.6 in a plain open
            // eye.
            const EyeSpot big{e.x, e.y - 2, e.rx * 1.1f, e.ry * 1.14f, e.side};
            OpenEye(c, look, big, 0.62f, 0);
            break;
        }
        case Eyes::Half:
            OpenEye(c, look, e, 1.0f, 0);
            // Equal heights give a level lid just above the centre, hiding nearly the whole upper
            // half.
            Lid(c, look, e, e.y - e.ry * 0.05f, e.y - e.ry * 0.05f);
            break;
        case Eyes::Narrow:
            OpenEye(c, look, e, 1.0f, 0);
            // High at the outer corner and low at the inner one, so the lids slant down towards
            // the nose. Sad swaps the slope.
            Lid(c, look, e, e.y - e.ry * 0.75f, e.y - e.ry * 0.05f);
            break;
        case Eyes::Sad:
            OpenEye(c, look, e, 1.0f, 0);
            Lid(c, look, e, e.y - e.ry * 0.1f, e.y - e.ry * 0.8f);
            break;
        case Eyes::WinkRight:
            // Side is as seen in the picture, so the eye on the picture's right is the one that
            // shuts.
            if (e.side < 0) OpenEye(c, look, e, 1.0f, 0);
            else ArcEye(c, e, true);
            break;
        // The shift is not multiplied by side, so both eyes look to the right of the picture;
        // mirroring it would make them diverge.
        case Eyes::Aside: OpenEye(c, look, e, 0.92f, e.rx * 0.36f); break;
        case Eyes::Teary:
            // The water line and extra glint go on last, over the iris and the white.
            OpenEye(c, look, e, 1.05f, 0);
            Fill(c, Stroke(Arc(e.x, e.y + 2, e.rx - 1, e.ry - 1, 30, 150, 10), 3.0f), WithAlpha(Hex(0x9FD8FF), 0.9f));
            Fill(c, Circle(e.x + e.rx * 0.2f, e.y + e.ry * 0.1f, 2.6f), Hex(0xFFFFFF));
            break;
        case Eyes::Blank:
            // Only a glint shows under the hood.
            Fill(c, Ellipse(e.x, e.y + 4, e.rx * 0.8f, 4, e.side * -8), WithAlpha(look.eyeColour, 0.7f), 5);
            Fill(c, Ellipse(e.x, e.y + 4, e.rx * 0.6f, 2.2f, e.side * -8), Shade(look.eyeColour, 1.5f));
            break;
    }
}

// Smaller y is higher. The curve rises by only half of arch at its middle, because arch moves the
// control point: Neutral has ends at y + 2 and y + 1 and a control point at y - 1.5, so its middle
// passes through y.
void DrawBrow(Canvas& c, const Look& look, float ex, float side, float innerY, float outerY, float arch) {
    const Vec inner{ex - side * 15, innerY}, outer{ex + side * 18, outerY};
    const Vec mid{(inner.x + outer.x) / 2, (inner.y + outer.y) / 2 - arch};
    Fill(c, Stroke(Path(inner).QuadTo(mid, outer).points(), 4.2f), Shade(look.hairColour, 0.4f));
}

void DrawBrows(Canvas& c, const Look& look, Brows kind) {
    const float y = kBrowY;
    for (float side : {-1.0f, 1.0f}) {
        const float ex = kCx + side * kEyeDx;
        switch (kind) {
            case Brows::Neutral: DrawBrow(c, look, ex, side, y + 2, y + 1, 3); break;
            case Brows::Raised: DrawBrow(c, look, ex, side, y - 6, y - 5, 5); break;
            // Inner end low and outer end high makes a scowl; Worried reverses the two.
            case Brows::Angry: DrawBrow(c, look, ex, side, y + 10, y - 5, 1); break;
            case Brows::Worried: DrawBrow(c, look, ex, side, y - 7, y + 6, 2); break;
            case Brows::Skeptical:
                // The one uneven pair: the left brow is flat and low, the right one raised and
                // arched.
                if (side < 0) DrawBrow(c, look, ex, side, y + 5, y + 5, 0);
                else DrawBrow(c, look, ex, side, y - 8, y - 4, 6);
                break;
            case Brows::Hidden: break;
        }
    }
}

// Every mouth is placed from (kCx, kMouthY). In the curved ones the control point lies well beyond
// the line drawn: Smile has ends at y - 3 and control y + 9, so its lowest point is y + 3.
void DrawMouth(Canvas& c, Mouth kind) {
    const float x = kCx, y = kMouthY;
    const Rgba inside = Hex(0x8A2F3A), tongue = Hex(0xE6868C);
    switch (kind) {
        case Mouth::Line: Fill(c, Capsule({x - 9, y}, {x + 9, y}, 1.2f), kMouthLine); break;
        case Mouth::Smile:
            Fill(c, Stroke(Path({x - 14, y - 3}).QuadTo({x, y + 9}, {x + 14, y - 3}).points(), 2.4f), kMouthLine);
            break;
        case Mouth::Grin: {
            // Polygon closes the curve with a straight edge, which becomes the upper lip. The
            // lowest point is y + 11.
            const Shape open = Polygon(Path({x - 17, y - 4}).QuadTo({x, y + 26}, {x + 17, y - 4}).points());
            Ink(c, open, inside, 1.4f);
            // The tongue starts at y + 8 and would reach y + 20; the clip leaves just the strip
            // inside the mouth.
            Fill(c, Intersect(open, Ellipse(x, y + 14, 10, 6)), tongue);
            break;
        }
        case Mouth::Oh: {
            const Shape open = Ellipse(x, y + 3, 7, 9);
            Ink(c, open, inside, 1.4f);
            // The mouth ends at y + 12 and the tongue at y + 14, so it needs the clip as well.
            Fill(c, Intersect(open, Ellipse(x, y + 10, 6, 4)), tongue);
            break;
        }
        case Mouth::Frown:
            Fill(c, Stroke(Path({x - 13, y + 4}).QuadTo({x, y - 6}, {x + 13, y + 4}).points(), 2.4f), kMouthLine);
            break;
        case Mouth::Teeth:
            Ink(c, RoundRect(x - 16, y - 6, x + 16, y + 8, 5), Hex(0xFFFFFF), 1.6f);
            Fill(c, Capsule({x - 14, y + 1}, {x + 14, y + 1}, 0.8f), WithAlpha(kMouthLine, 0.8f));
            for (float dx : {-7.0f, 0.0f, 7.0f})
                Fill(c, Capsule({x + dx, y - 5}, {x + dx, y + 7}, 0.6f), WithAlpha(kMouthLine, 0.6f));
            break;
        case Mouth::Wavy:
            Fill(c, Stroke({{x - 15, y + 2}, {x - 9, y - 2}, {x - 3, y + 2}, {x + 3, y - 2}, {x + 9, y + 2},
                            {x + 15, y - 2}}, 2.2f), kMouthLine);
            break;
        case Mouth::Pout:
            Fill(c, Stroke(Path({x - 7, y + 3}).QuadTo({x, y - 4}, {x + 7, y + 3}).points(), 2.4f), kMouthLine);
            Fill(c, Stroke(Path({x - 4, y + 6}).QuadTo({x, y + 8}, {x + 4, y + 6}).points(), 1.4f), WithAlpha(kMouthLine, 0.6f));
            break;
        case Mouth::Talk: {
            // Two curves make a closed loop, the lower lip out and the upper lip back. At the
            // middle they pass y + 7.5 and y + 0.5, an opening 7 high.
            const Shape open = Polygon(Path({x - 10, y - 1}).QuadTo({x, y + 16}, {x + 10, y - 1}).QuadTo({x, y + 2}, {x - 10, y - 1}).points());
            Ink(c, open, inside, 1.4f);
            break;
        }
        case Mouth::Smirk:
            Fill(c, Stroke({{x - 11, y + 2}, {x + 4, y + 2}, {x + 13, y - 5}}, 2.4f), kMouthLine);
            break;
        case Mouth::Tiny: Fill(c, Capsule({x - 4, y + 1}, {x + 4, y + 1}, 1.2f), kMouthLine); break;
        case Mouth::Hidden: break;
    }
}

// Height and spacing are fixed and do not follow the look's eye height. The three hatch strokes
// lean the same way on both cheeks.
void Blushes(Canvas& c) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = kCx + side * 44;
        Fill(c, Ellipse(x, 222, 20, 9), WithAlpha(Hex(0xFF6F7F), 0.45f), 4);
        for (int i = -1; i <= 1; ++i)
            Fill(c, Capsule({x + i * 8 - 3, 226}, {x + i * 8 + 3, 217}, 1.0f), WithAlpha(Hex(0xE0505F), 0.8f));
    }
}

// The point is at y - 20 and the round end at y + 8, so y sits low in the drop. The second curve
// mirrors the first and returns to the tip, closing the outline.
void SweatDrop(Canvas& c, float x, float y) {
    const Shape drop = Polygon(Path({x, y - 20}).CubicTo({x + 6, y - 8}, {x + 12, y}, {x, y + 8})
                                   .CubicTo({x - 12, y}, {x - 6, y - 8}, {x, y - 20}).points());
    Ink(c, drop, Hex(0xBFE6FF), 1.6f);
    Fill(c, Ellipse(x - 3, y - 1, 2, 4), Hex(0xFFFFFF));
}

void GloomLines(Canvas& c) {
    // Clipped to the head so the shade stays off the background. The fade reaches zero at 175,
    // just past the rectangle's edge at 170, so almost no step shows there.
    Fill(c, Intersect(HeadShape(), Rect(100, 60, 300, 170)),
         LinearGradient({0, 80}, WithAlpha(Hex(0x3A2A6A), 0.45f), {0, 175}, WithAlpha(Hex(0x3A2A6A), 0.0f)));
    for (int i = 0; i < 6; ++i) {
        // Six strokes from x 148 to 248, ending at 150 and 160 in turn.
        const float x = 148 + i * 20;
        Fill(c, Capsule({x, 112}, {x, 150.0f + (i % 2) * 10.0f}, 1.3f), WithAlpha(Hex(0x2A1E58), 0.8f));
    }
}

void TearStreams(Canvas& c, const Look& look) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = kCx + side * (kEyeDx + 8);
        // The top follows the look's eye height so that the stream starts within the lower half of
        // the eye; the rest is fixed, and its end lines up with the drop below.
        Fill(c, Stroke(Path({x, kEyeY + look.eyeHeight * 0.5f}).QuadTo({x + side * 6, 230}, {x + side * 2, 262}).points(), 5),
             WithAlpha(Hex(0x8FD0FF), 0.85f));
        Fill(c, Circle(x + side * 2, 268, 4), WithAlpha(Hex(0x8FD0FF), 0.9f));
    }
}

void AngerMark(Canvas& c, float x, float y) {
    const Rgba red = Hex(0xE03A3A);
    for (int q = 0; q < 4; ++q) {
        // q counts through the four corners: 0 is upper left, 1 upper right, 2 lower left, 3 lower
        // right. Each stroke bends in towards the centre, leaving a gap in the shape of a cross.
        const float sx = q % 2 ? 1.0f : -1.0f, sy = q / 2 ? 1.0f : -1.0f;
        Fill(c, Stroke(Path({x + sx * 4, y + sy * 14}).QuadTo({x + sx * 4, y + sy * 4}, {x + sx * 14, y + sy * 4}).points(), 3.4f), red);
    }
}

void SparkleAt(Canvas& c, float x, float y, float r) {
    // Long points at r alternate with inner corners at 0.22 r on both axes; r 16 puts those
    // corners about 3.5 out, which gives the thin arms.
    const Shape star = Polygon({{x, y - r}, {x + r * 0.22f, y - r * 0.22f}, {x + r, y}, {x + r * 0.22f, y + r * 0.22f},
                                {x, y + r}, {x - r * 0.22f, y + r * 0.22f}, {x - r, y}, {x - r * 0.22f, y - r * 0.22f}});
    Ink(c, star, Hex(0xFFF3A0), 1.2f);
}

}  // namespace

// First of two passes; DrawFaceMarks adds the brows and the other extras. Whatever is drawn
// between the calls covers the eyes and mouth but stays under the marks.
void DrawFaceFeatures(Canvas& c, const Look& look, const Expression& e) {
    for (float side : {-1.0f, 1.0f}) {
        // The half-width is 17 for every look; only the height varies. DrawFaceMarks builds the
        // same spot, so change both together.
        const EyeSpot spot{kCx + side * kEyeDx, kEyeY, 17, look.eyeHeight, side};
        // Blank eyes wait for DrawFaceMarks, so that they land on top of anything drawn after this
        // pass.
        if (e.eyes != Eyes::Blank) DrawEye(c, look, spot, e.eyes);
    }
    // Blush goes under the mouth, so its colour cannot tint the mouth line.
    if (e.extras & Blush) Blushes(c);
    DrawMouth(c, e.mouth);
}

void DrawFaceMarks(Canvas& c, const Look& look, const Expression& e) {
    if (e.eyes == Eyes::Blank)
        for (float side : {-1.0f, 1.0f})
            DrawEye(c, look, {kCx + side * kEyeDx, kEyeY, 17, look.eyeHeight, side}, Eyes::Blank);
    DrawBrows(c, look, e.brows);
    // Extras are bit flags tested one by one, so Sweat | Gloom draws both. Gloom comes first
    // because its translucent shade would otherwise dull the marks that follow.
    if (e.extras & Gloom) GloomLines(c);
    if (e.extras & Tears) TearStreams(c, look);
    if (e.extras & Sweat) SweatDrop(c, 282, 150);
    if (e.extras & Anger) AngerMark(c, 266, 104);
    if (e.extras & Sparkle) {
        SparkleAt(c, 306, 96, 16);
        SparkleAt(c, 90, 132, 10);
    }
}

}  // namespace resgen

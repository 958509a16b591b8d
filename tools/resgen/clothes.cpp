// The neck, shoulders and clothes of the standing figures: one drawing per
// outfit over the same torso outline.
#include <cmath>

#include "tools/resgen/figure.h"

namespace resgen {

namespace {

constexpr float kPi = 3.14159265f;

std::vector<Vec> TorsoPoints(float s) {
    std::vector<Vec> left = Path({kCx - 24, 268})
                                .CubicTo({kCx - 40, 292}, {kCx - s + 30, 298}, {kCx - s, 322})
                                .CubicTo({kCx - s - 16, 360}, {kCx - s - 18, 480}, {kCx - s - 16, 604})
                                .points();
    std::vector<Vec> right = MirrorX(left, kCx);
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Shape Torso(const Look& look) { return Polygon(TorsoPoints(look.shoulderHalf)); }

// Mirrored polygon pair helper: draws the left-hand points and their mirror.
void Pair(Canvas& c, const std::vector<Vec>& left, Rgba fill, float outline = 1.6f) {
    Ink(c, Polygon(left), fill, outline);
    Ink(c, Polygon(MirrorX(left, kCx)), fill, outline);
}

void ClothShade(Canvas& c, const Shape& s, Rgba cloth) {
    Ink(c, s, LinearGradient({0, 290}, Shade(cloth, 1.06f), {0, 600}, Shade(cloth, 0.8f)),
        Shade(cloth, 0.4f));
}

// The arms hang at the figure's sides; a crease marks each one off the body.
void ArmCreases(Canvas& c, const Look& look, Rgba cloth) {
    const float s = look.shoulderHalf;
    const Rgba line = WithAlpha(Shade(cloth, 0.5f), 0.9f);
    Fill(c, Stroke(Path({kCx - s + 26, 380}).QuadTo({kCx - s + 18, 480}, {kCx - s + 14, 604}).points(), 2), line);
    Fill(c, Stroke(Path({kCx + s - 26, 380}).QuadTo({kCx + s - 18, 480}, {kCx + s - 14, 604}).points(), 2), line);
}

void Bow(Canvas& c, float x, float y, float size, Rgba colour) {
    Ink(c, Polygon({{x, y}, {x - size * 1.6f, y - size * 0.9f}, {x - size * 1.5f, y + size * 0.9f}}), colour);
    Ink(c, Polygon({{x, y}, {x + size * 1.6f, y - size * 0.9f}, {x + size * 1.5f, y + size * 0.9f}}), colour);
    Ink(c, Circle(x, y, size * 0.45f), Shade(colour, 0.9f));
}

void Sailor(Canvas& c, const Look& look) {
    const float s = look.shoulderHalf;
    ClothShade(c, Torso(look), look.clothSecond);
    ArmCreases(c, look, look.clothSecond);
    // The square collar's front flaps, with the white stripes along them.
    const std::vector<Vec> flap = {{kCx - 26, 266}, {kCx - s + 2, 318}, {kCx - s + 36, 362},
                                   {kCx - 4, 424}, {kCx - 10, 392}, {kCx - 20, 300}};
    Pair(c, flap, look.clothMain);
    for (float inset : {8.0f, 14.0f}) {
        const std::vector<Vec> stripe = {{kCx - s + 2 + inset, 318 + inset * 0.4f},
                                         {kCx - s + 36 + inset * 0.3f, 362 - inset * 0.6f},
                                         {kCx - 6 - inset * 0.2f, 420 - inset * 1.4f}};
        Fill(c, Stroke(stripe, 2.2f), Hex(0xF4F4F8));
        Fill(c, Stroke(MirrorX(stripe, kCx), 2.2f), Hex(0xF4F4F8));
    }
    // The scarf: a knot where the flaps meet and two tails below it.
    Ink(c, Polygon({{kCx - 6, 404}, {kCx - 34, 470}, {kCx - 14, 476}, {kCx, 420}}), look.accent);
    Ink(c, Polygon({{kCx + 6, 404}, {kCx + 34, 470}, {kCx + 14, 476}, {kCx, 420}}), look.accent);
    Ink(c, RoundRect(kCx - 14, 394, kCx + 14, 418, 6), Shade(look.accent, 0.92f));
    Fill(c, Stroke({{kCx - 60, 560}, {kCx - 50, 604}}, 2), WithAlpha(Shade(look.clothSecond, 0.6f), 0.6f));
}

void Cardigan(Canvas& c, const Look& look) {
    ClothShade(c, Torso(look), look.clothMain);
    ArmCreases(c, look, look.clothMain);
    // Knit ribs, faint.
    for (float x = kCx - look.shoulderHalf + 10; x < kCx + look.shoulderHalf; x += 9)
        Fill(c, Intersect(Rect(x, 330, x + 1.2f, 604), Torso(look)), WithAlpha(Shade(look.clothMain, 0.85f), 0.5f));
    // The blouse in the open front.
    Ink(c, Polygon({{kCx - 30, 276}, {kCx + 30, 276}, {kCx + 40, 604}, {kCx - 40, 604}}), look.clothSecond);
    Pair(c, {{kCx - 24, 268}, {kCx - 2, 300}, {kCx - 30, 314}}, look.clothSecond, 1.4f);
    // The cardigan's edges run down each side of the blouse.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        Fill(c, Stroke({{kCx + sd * 34, 290}, {kCx + sd * 44, 604}}, 6), Shade(look.clothMain, 0.82f));
        for (float y = 380; y < 600; y += 60) Ink(c, Circle(kCx + sd * 40, y, 4), Hex(0xF2EAD8), 1.2f);
    }
    Bow(c, kCx, 304, 11, look.accent);
}

void Yukata(Canvas& c, const Look& look) {
    const Shape torso = Torso(look);
    ClothShade(c, torso, look.clothMain);
    ArmCreases(c, look, look.clothMain);
    // Scattered five-petal flowers; the pattern is clipped to the cloth.
    const float spots[][2] = {{110, 340}, {170, 470}, {260, 360}, {300, 520}, {90, 560},
                              {220, 580}, {150, 380}, {300, 420}, {80, 440}};
    for (const auto& p : spots)
        for (int i = 0; i < 5; ++i) {
            const float a = (i * 72.0f - 90.0f) * kPi / 180.0f;
            Fill(c, Intersect(Circle(p[0] + 9 * std::cos(a), p[1] + 9 * std::sin(a), 7), torso),
                 WithAlpha(look.clothSecond, 0.85f));
        }
    // Crossed collar, left over right as it is always worn, with the white
    // inner collar showing at the neck.
    Ink(c, Polygon({{kCx - 28, 268}, {kCx - 12, 268}, {kCx + 46, 438}, {kCx + 20, 438}}), Hex(0xF6F2EA), 1.4f);
    Ink(c, Polygon({{kCx + 28, 268}, {kCx + 12, 268}, {kCx - 6, 330}, {kCx - 16, 300}}), Hex(0xF6F2EA), 1.4f);
    Ink(c, Polygon({{kCx - 40, 276}, {kCx - 26, 268}, {kCx + 30, 438}, {kCx + 8, 438}}), Shade(look.clothMain, 0.8f), 1.4f);
    // The sash with its cord.
    const Shape obi = Intersect(Rect(0, 440, 396, 528), Offset(torso, 1));
    Ink(c, obi, LinearGradient({0, 440}, Shade(look.accent, 1.1f), {0, 528}, Shade(look.accent, 0.8f)),
        Shade(look.accent, 0.4f), 1.6f);
    Fill(c, Intersect(Rect(0, 480, 396, 486), torso), Hex(0xF4D27A));
}

// A painter's smock over a striped shirt, daubed with the colours she works
// in, ultramarine most of all.
void Smock(Canvas& c, const Look& look) {
    const Shape torso = Torso(look);
    ClothShade(c, torso, look.clothMain);
    ArmCreases(c, look, look.clothMain);
    const Shape neck = Intersect(torso, Ellipse(kCx, 270, 60, 34));
    Fill(c, neck, look.clothSecond);
    for (float y = 262; y < 310; y += 8) Fill(c, Intersect(neck, Rect(0, y, 396, y + 4)), Hex(0x24306A));
    Fill(c, Stroke(Path({kCx - 62, 300}).QuadTo({kCx, 330}, {kCx + 62, 300}).points(), 3), Shade(look.clothMain, 0.7f));
    Ink(c, RoundRect(kCx - 70, 470, kCx + 70, 560, 8), Shade(look.clothMain, 0.95f), 1.4f);
    const float daubs[][4] = {{140, 380, 9, 0x1F3FBF}, {250, 420, 12, 0x1F3FBF}, {176, 510, 7, 0xD83040},
                              {300, 360, 6, 0xE8B020}, {110, 470, 8, 0x1F3FBF}, {232, 570, 6, 0x3A9A5A}};
    for (const auto& d : daubs)
        Fill(c, Intersect(torso, Union(Circle(d[0], d[1], d[2]), Circle(d[0] + d[2] * 0.8f, d[1] + d[2] * 0.5f, d[2] * 0.6f))),
             Hex(static_cast<uint32_t>(d[3])));
    Fill(c, Intersect(torso, Capsule({220, 440}, {262, 470}, 2.5f)), Hex(0x1F3FBF));
}

// A short-sleeved summer shirt under a knitted vest, and a tie.
void Vest(Canvas& c, const Look& look) {
    const float s = look.shoulderHalf;
    const Shape torso = Torso(look);
    const Rgba shirt = Hex(0xF6F8FA);
    ClothShade(c, torso, shirt);
    // Bare forearms below the short sleeves.
    for (float side : {-1.0f, 1.0f}) {
        const float outer = kCx + side * (s + 20), inner = kCx + side * (s - 26);
        Ink(c, Intersect(Offset(torso, -1.5f), Rect(std::min(outer, inner), 420, std::max(outer, inner), 604)), look.skin, 1.4f);
        Fill(c, Intersect(torso, Rect(std::min(outer, inner), 410, std::max(outer, inner), 420)), Shade(shirt, 0.85f));
    }
    ArmCreases(c, look, shirt);
    Pair(c, {{kCx - 24, 266}, {kCx - 2, 300}, {kCx - 34, 306}}, Hex(0xFFFFFF), 1.4f);
    Ink(c, Polygon({{kCx - 9, 298}, {kCx + 9, 298}, {kCx + 6, 314}, {kCx - 6, 314}}), look.accent, 1.4f);
    Ink(c, Polygon({{kCx - 6, 314}, {kCx + 6, 314}, {kCx + 14, 470}, {kCx, 488}, {kCx - 14, 470}}), look.accent, 1.4f);
    const Shape vest = Intersect(Polygon({{kCx - 46, 282}, {kCx - s + 30, 322}, {kCx - s + 24, 604}, {kCx + s - 24, 604},
                                          {kCx + s - 30, 322}, {kCx + 46, 282}, {kCx, 430}}), torso);
    Ink(c, vest, LinearGradient({0, 290}, look.clothMain, {0, 600}, Shade(look.clothMain, 0.75f)), Shade(look.clothMain, 0.4f), 1.6f);
    for (float x = kCx - s + 36; x < kCx + s - 30; x += 10)
        Fill(c, Intersect(vest, Rect(x, 300, x + 1.2f, 604)), WithAlpha(Shade(look.clothMain, 0.8f), 0.6f));
    Fill(c, Stroke({{kCx - 46, 282}, {kCx, 430}, {kCx + 46, 282}}, 5), Shade(look.clothMain, 1.25f));
}

// A festival coat: open at the front over a white shirt, the broad collar
// band running down both edges, waves printed on the cloth.
void Happi(Canvas& c, const Look& look) {
    const Shape torso = Torso(look);
    ClothShade(c, torso, look.clothMain);
    for (float y = 330; y < 620; y += 26)
        for (float x = 60; x < 360; x += 30) {
            const float ox = (static_cast<int>((y - 330) / 26) % 2) * 15.0f;
            // Overlapping half-rings: the old wave pattern.
            Fill(c, Intersect(Intersect(torso, Rect(x + ox - 14, y - 14, x + ox + 14, y)),
                              Subtract(Circle(x + ox, y, 13), Circle(x + ox, y, 10.5f))),
                 WithAlpha(Hex(0xFFFFFF), 0.22f));
        }
    ArmCreases(c, look, look.clothMain);
    Ink(c, Polygon({{kCx - 30, 276}, {kCx + 30, 276}, {kCx + 40, 604}, {kCx - 40, 604}}), look.clothSecond);
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<Vec> band = {{kCx + side * 24, 266}, {kCx + side * 50, 272}, {kCx + side * 62, 604}, {kCx + side * 36, 604}};
        Ink(c, Polygon(band), Hex(0xF6F2EA), 1.4f);
        for (float y = 320; y < 600; y += 44)
            Fill(c, Rect(kCx + side * 49 - 5, y, kCx + side * 49 + 5, y + 22), Shade(look.clothMain, 0.7f));
    }
    Fill(c, Intersect(torso, Rect(0, 520, 396, 540)), Shade(look.clothMain, 0.6f));
}

void Cloak(Canvas& c, const Look& look) {
    ClothShade(c, Torso(look), look.clothMain);
    for (float x : {-70.0f, -30.0f, 24.0f, 66.0f})
        Fill(c, Stroke(Path({kCx + x, 330}).QuadTo({kCx + x * 1.2f, 460}, {kCx + x * 1.4f, 604}).points(), 2.4f),
             WithAlpha(Shade(look.clothMain, 0.5f), 0.8f));
    Ink(c, Circle(kCx, 292, 11), look.accent, 1.6f);
    Fill(c, Circle(kCx - 3, 289, 4), WithAlpha(Hex(0xFFFFFF), 0.6f));
}

using OutfitFn = void (*)(Canvas&, const Look&);
// Indexed by Outfit.
constexpr OutfitFn kOutfits[] = {Sailor, Cardigan, Yukata, Smock, Vest, Happi, Cloak};

}  // namespace

void DrawBody(Canvas& c, const Look& look) {
    const Rgba skin = look.skin;
    Ink(c, RoundRect(kCx - 22, 220, kCx + 22, 300, 12), skin, 1.6f);
    // The chin's shadow on the neck.
    Fill(c, Intersect(RoundRect(kCx - 22, 220, kCx + 22, 300, 12), Ellipse(kCx, 250, 40, 26)),
         Shade(skin, 0.82f));
    kOutfits[static_cast<int>(look.outfit)](c, look);
}

}  // namespace resgen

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

void Hoodie(Canvas& c, const Look& look) {
    ClothShade(c, Torso(look), look.clothMain);
    ArmCreases(c, look, look.clothMain);
    // The hood lies bunched around the back of the neck.
    Ink(c, Polygon(Path({kCx - 64, 300}).CubicTo({kCx - 60, 250}, {kCx + 60, 250}, {kCx + 64, 300})
                                        .CubicTo({kCx + 30, 286}, {kCx - 30, 286}, {kCx - 64, 300})
                                        .points()),
        Shade(look.clothMain, 0.88f));
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        Fill(c, Stroke({{kCx + sd * 18, 296}, {kCx + sd * 22, 350}, {kCx + sd * 20, 400}}, 3), look.clothSecond);
        Ink(c, RoundRect(kCx + sd * 20 - 4, 398, kCx + sd * 20 + 4, 414, 2), look.accent, 1.2f);
    }
    Ink(c, Polygon({{kCx - 70, 500}, {kCx + 70, 500}, {kCx + 96, 604}, {kCx - 96, 604}}), Shade(look.clothMain, 0.95f), 1.6f);
    // A star on the chest: a little emblem that says "sporty".
    std::vector<Vec> star;
    for (int i = 0; i < 10; ++i) {
        const float a = (i * 36.0f - 90.0f) * kPi / 180.0f;
        const float r = i % 2 ? 7.0f : 16.0f;
        star.push_back({kCx + 52 + r * std::cos(a), 372 + r * std::sin(a)});
    }
    Ink(c, Polygon(star), look.accent, 1.2f);
}

void LabCoat(Canvas& c, const Look& look) {
    const float s = look.shoulderHalf;
    ClothShade(c, Torso(look), look.clothMain);
    ArmCreases(c, look, look.clothMain);
    // Shirt and tie in the open front of the coat.
    Ink(c, Polygon({{kCx - 36, 276}, {kCx + 36, 276}, {kCx + 52, 604}, {kCx - 52, 604}}), look.clothSecond);
    Pair(c, {{kCx - 24, 266}, {kCx - 2, 300}, {kCx - 34, 306}}, Shade(look.clothSecond, 1.15f), 1.4f);
    Ink(c, Polygon({{kCx - 9, 298}, {kCx + 9, 298}, {kCx + 6, 314}, {kCx - 6, 314}}), look.accent, 1.4f);
    Ink(c, Polygon({{kCx - 6, 314}, {kCx + 6, 314}, {kCx + 16, 500}, {kCx, 520}, {kCx - 16, 500}}), look.accent, 1.4f);
    // Lapels, and the coat panels closing over the shirt's edges.
    Pair(c, {{kCx - 38, 272}, {kCx - s + 20, 316}, {kCx - 70, 420}, {kCx - 48, 430}, {kCx - 56, 390},
             {kCx - 34, 290}}, Shade(look.clothMain, 0.95f));
    Pair(c, {{kCx - 48, 430}, {kCx - 70, 420}, {kCx - 80, 604}, {kCx - 52, 604}}, Shade(look.clothMain, 0.97f), 1.4f);
    Ink(c, Rect(kCx + 62, 444, kCx + 104, 492), Shade(look.clothMain, 0.95f), 1.4f);
    Fill(c, Capsule({kCx + 72, 430}, {kCx + 72, 470}, 3), Hex(0x2E4F9A));
}

void Blazer(Canvas& c, const Look& look) {
    const float s = look.shoulderHalf;
    ClothShade(c, Torso(look), look.clothMain);
    ArmCreases(c, look, look.clothMain);
    Ink(c, Polygon({{kCx - 32, 276}, {kCx + 32, 276}, {kCx + 8, 470}, {kCx - 8, 470}}), look.clothSecond);
    Pair(c, {{kCx - 24, 266}, {kCx - 2, 298}, {kCx - 32, 306}}, look.clothSecond, 1.4f);
    Pair(c, {{kCx - 34, 272}, {kCx - s + 24, 318}, {kCx - 44, 408}, {kCx - 8, 470}, {kCx - 30, 300}},
         Shade(look.clothMain, 0.88f));
    for (float y : {500.0f, 560.0f}) Ink(c, Circle(kCx - 16, y, 5), Hex(0xD9B45A), 1.2f);
    // School crest on the breast pocket.
    Ink(c, Polygon({{kCx + 50, 392}, {kCx + 74, 392}, {kCx + 74, 410}, {kCx + 62, 422}, {kCx + 50, 410}}),
        Hex(0xD9B45A), 1.2f);
    Bow(c, kCx, 306, 12, look.accent);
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
constexpr OutfitFn kOutfits[] = {Sailor, Cardigan, Yukata, Hoodie, LabCoat, Blazer, Cloak};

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

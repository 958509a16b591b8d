// Background 3: the beach below the inn on the festival night: stars and
// the moon over the sea, the moon's path on the water, the wooden fence of
// the inn's garden with its back gate under a pine, and the festival stalls
// along the shore under strings of lanterns.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kHorizon = 236;
const Rgba kSilhouette = Hex(0x0E1026);
const Rgba kLantern = Hex(0xFF8A4A);

void Stars(Canvas& c) {
    Random rng(1234);
    for (int i = 0; i < 240; ++i) {
        const float x = rng.Range(0, 640), y = rng.Range(0, kHorizon - 10);
        const float bright = rng.Range(0.3f, 1.0f) * (1 - y / (kHorizon + 60));
        Fill(c, Circle(x, y, rng.Range(0.5f, 1.3f)), WithAlpha(Hex(0xFFFFFF), bright));
        if (bright > 0.8f) {
            Fill(c, Capsule({x - 5, y}, {x + 5, y}, 0.4f), WithAlpha(Hex(0xDDE8FF), 0.5f));
            Fill(c, Capsule({x, y - 5}, {x, y + 5}, 0.4f), WithAlpha(Hex(0xDDE8FF), 0.5f));
        }
    }
}

void Moon(Canvas& c, float x, float y) {
    Glow(c, x, y, 170, Hex(0x8090C8), 0.5f);
    Fill(c, Circle(x, y, 30), RadialGradient({x - 8, y - 8}, 42, Hex(0xFFFBEA), Hex(0xE8DDB8)));
    const float maria[][3] = {{-10, -6, 8}, {8, 6, 10}, {-4, 14, 6}, {12, -12, 5}};
    for (const auto& m : maria) Fill(c, Circle(x + m[0], y + m[1], m[2]), WithAlpha(Hex(0xCFC4A0), 0.5f), 2);
}

void Sea(Canvas& c, float moonX) {
    FillArea(c, 0, static_cast<int>(kHorizon), 640, 480, [moonX](float x, float y) {
        const float depth = (y - kHorizon) / 140;
        Rgba sea = Mix(Hex(0x2A3266), Hex(0x0C1234), std::min(1.0f, depth));
        // The moon's broken path on the water, widening towards the shore.
        const float width = 10 + depth * 90;
        const float path = std::exp(-std::pow((x - moonX) / width, 2.0f));
        const float ripple = Fbm(x / 9, y / 1.6f, 29, 2);
        if (ripple > 0.55f) sea = Mix(sea, Hex(0xFFF4D0), path * (ripple - 0.55f) * 2.6f);
        return sea;
    });
    Fill(c, Rect(0, kHorizon - 1, 640, kHorizon + 1), WithAlpha(Hex(0x6A74A8), 0.6f));
}

void Beach(Canvas& c) {
    const Shape sand = Polygon(Path({0, 380}).CubicTo({200, 360}, {420, 372}, {640, 350}).LineTo({640, 480}).LineTo({0, 480}).points());
    Fill(c, sand, [](float x, float y) {
        return Shade(Mix(Hex(0x4A4660), Hex(0x2A2638), (y - 350) / 130), 0.9f + 0.2f * Fbm(x / 4, y / 3, 31, 3));
    });
    // Surf catching the moonlight.
    Fill(c, Stroke(Path({0, 378}).CubicTo({200, 358}, {420, 370}, {640, 348}).points(), 2.4f), WithAlpha(Hex(0xC8D0F0), 0.45f));
}

// The garden fence of black boards, the roofed back gate ajar, and a pine.
void FenceAndGate(Canvas& c) {
    Fill(c, Polygon({{0, 250}, {250, 300}, {250, 392}, {0, 400}}), kSilhouette);
    for (float x = 4; x < 250; x += 12) {
        const float top = 250 + x * 0.2f;
        Fill(c, Rect(x, top + 2, x + 1.2f, 396), WithAlpha(Hex(0x2A2E50), 0.8f));
    }
    // The gate: a small gabled roof on two posts, one leaf standing open.
    Fill(c, Rect(150, 268, 158, 392), Hex(0x1A1C36));
    Fill(c, Rect(214, 280, 222, 392), Hex(0x1A1C36));
    Fill(c, Polygon({{138, 276}, {234, 288}, {226, 270}, {146, 260}}), Hex(0x20243E));
    Fill(c, Rect(158, 290, 214, 392), Hex(0x06081A));
    Fill(c, Polygon({{158, 292}, {178, 298}, {178, 398}, {158, 392}}), Hex(0x2A2E4E));
    // The pine leaning over it.
    Fill(c, Stroke(Path({60, 400}).CubicTo({40, 300}, {110, 220}, {150, 160}).points(), 12), kSilhouette);
    Random rng(21);
    for (int i = 0; i < 6; ++i) {
        const float px = rng.Range(60, 240), py = rng.Range(120, 210);
        Fill(c, Ellipse(px, py, rng.Range(40, 60), rng.Range(10, 16)), kSilhouette);
    }
}

void Stalls(Canvas& c) {
    // Lantern light from the stalls on the sand, then the stalls themselves.
    Glow(c, 500, 360, 220, kLantern, 0.45f);
    const float xs[] = {360, 452, 544};
    for (float x : xs) {
        Fill(c, Rect(x, 300, x + 80, 372), kSilhouette);
        Fill(c, Polygon({{x - 8, 306}, {x + 88, 306}, {x + 80, 288}, {x, 288}}),
             LinearGradient({0, 288}, Hex(0xC83A3A), {0, 306}, Hex(0x7A1A2A)));
        for (float sx = x - 8; sx < x + 88; sx += 16) Fill(c, Rect(sx, 288, sx + 8, 306), WithAlpha(Hex(0xF8F0E0), 0.8f));
        Fill(c, Rect(x + 6, 316, x + 74, 346), Hex(0xFFC070));
        Fill(c, Rect(x + 6, 340, x + 74, 346), Hex(0x3A2418));
        Glow(c, x + 40, 330, 60, Hex(0xFFB060), 0.5f);
    }
    // Strings of paper lanterns between poles.
    for (float px : {340.0f, 640.0f}) Fill(c, Rect(px - 2, 240, px + 2, 372), Hex(0x1A1C36));
    std::vector<Vec> line;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        line.push_back({340 + 300 * t, 246 + 30 * 4 * t * (1 - t)});
    }
    Fill(c, Stroke(line, 1.2f), Hex(0x1A1C36));
    for (size_t i = 1; i < line.size(); i += 2) {
        const Vec p = line[i];
        Glow(c, p.x, p.y + 10, 26, kLantern, 0.6f);
        Fill(c, Ellipse(p.x, p.y + 10, 6, 8), i % 4 == 1 ? Hex(0xFF6A4A) : Hex(0xFFE0A0));
    }
}

}  // namespace

Canvas DrawNight(const Fonts&, bool*) {
    Canvas c(640, 480);
    const SkyStop sky[] = {{0, Hex(0x060A20)}, {150, Hex(0x161E4A)}, {kHorizon, Hex(0x34306A)}};
    SkyGradient(c, 0, 480, sky, 3);
    Stars(c);
    Moon(c, 470, 84);
    Clouds(c, 120, 200, 0.3f, Hex(0x5A6898), Hex(0x262C56), 23);
    Sea(c, 470);
    Beach(c);
    Stalls(c);
    FenceAndGate(c);
    Vignette(c, 0.55f);
    return c;
}

}  // namespace resgen

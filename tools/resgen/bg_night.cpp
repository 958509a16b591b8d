// Background 3: a quiet street at night: stars and a full moon, the houses
// of the town with a few windows still lit, a utility pole with its wires
// and a street lamp throwing a cone of light on the road.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

const Rgba kSilhouette = Hex(0x121630);
const Rgba kLampLight = Hex(0xFFD890);

void Stars(Canvas& c) {
    Random rng(1234);
    for (int i = 0; i < 260; ++i) {
        const float x = rng.Range(0, 640), y = rng.Range(0, 300);
        const float bright = rng.Range(0.3f, 1.0f) * (1 - y / 360);
        Fill(c, Circle(x, y, rng.Range(0.5f, 1.3f)), WithAlpha(Hex(0xFFFFFF), bright));
        if (bright > 0.8f) {
            Fill(c, Capsule({x - 5, y}, {x + 5, y}, 0.4f), WithAlpha(Hex(0xDDE8FF), 0.5f));
            Fill(c, Capsule({x, y - 5}, {x, y + 5}, 0.4f), WithAlpha(Hex(0xDDE8FF), 0.5f));
        }
    }
}

void Moon(Canvas& c) {
    const float x = 500, y = 88, r = 32;
    Glow(c, x, y, 170, Hex(0x8090C8), 0.5f);
    Fill(c, Circle(x, y, r), RadialGradient({x - 8, y - 8}, r * 1.4f, Hex(0xFFFBEA), Hex(0xE8DDB8)));
    const float maria[][3] = {{-10, -6, 8}, {8, 6, 10}, {-4, 14, 6}, {12, -12, 5}};
    for (const auto& m : maria) Fill(c, Circle(x + m[0], y + m[1], m[2]), WithAlpha(Hex(0xCFC4A0), 0.5f), 2);
}

void Houses(Canvas& c) {
    Random rng(99);
    float x = -10;
    while (x < 650) {
        const float w = rng.Range(60, 110), h = rng.Range(60, 130);
        const float base = 372, top = base - h;
        const bool pitched = rng.Unit() < 0.6f;
        Fill(c, Rect(x, top, x + w, base), kSilhouette);
        if (pitched) Fill(c, Polygon({{x - 6, top + 1}, {x + w / 2, top - w * 0.35f}, {x + w + 6, top + 1}}), kSilhouette);
        // A few windows still lit, warm, with a faint halo.
        for (float wy = top + 14; wy < base - 20; wy += 26)
            for (float wx = x + 10; wx < x + w - 18; wx += 22)
                if (rng.Unit() < 0.28f) {
                    Fill(c, Rect(wx, wy, wx + 10, wy + 13), Mix(Hex(0xFFC860), Hex(0xFFE8A0), rng.Unit()));
                    Glow(c, wx + 5, wy + 6, 22, Hex(0xFFB050), 0.25f);
                } else {
                    Fill(c, Rect(wx, wy, wx + 10, wy + 13), Hex(0x1C2240));
                }
        x += w + rng.Range(-4, 10);
    }
}

void Road(Canvas& c) {
    FillArea(c, 0, 372, 640, 480, [](float x, float y) {
        const float n = Fbm(x / 4, y / 4, 61, 3);
        return Shade(Hex(0x20243A), 0.85f + 0.25f * n);
    });
    Fill(c, Rect(0, 372, 640, 380), Hex(0x2E3450));
    for (float x = 10; x < 640; x += 80) Fill(c, Rect(x, 440, x + 40, 444), WithAlpha(Hex(0xD8D8C8), 0.5f));
}

void UtilityPole(Canvas& c) {
    Fill(c, Rect(104, 40, 118, 480), LinearGradient({104, 0}, Hex(0x1A1E36), {118, 0}, Hex(0x0C0F22)));
    Fill(c, Rect(74, 78, 150, 86), kSilhouette);
    Fill(c, Rect(84, 108, 140, 114), kSilhouette);
    for (float y : {80.0f, 110.0f})
        for (float off : {-28.0f, 28.0f}) {
            const float x0 = 111 + off;
            Fill(c, Stroke(resgen::Path({x0, y}).QuadTo({(x0 + 660) / 2, y + 50}, {660, y + 10}).points(), 1.3f), WithAlpha(Hex(0x06081A), 0.9f));
            Fill(c, Stroke(resgen::Path({x0, y}).QuadTo({x0 / 2 - 20, y + 40}, {-20, y + 16}).points(), 1.3f), WithAlpha(Hex(0x06081A), 0.9f));
        }
}

void StreetLamp(Canvas& c) {
    const float x = 540, head = 226;
    Fill(c, Polygon({{x - 40, 480}, {x - 6, head + 8}, {x + 6, head + 8}, {x + 70, 480}}), WithAlpha(kLampLight, 0.12f), 6);
    Fill(c, Ellipse(x + 12, 430, 110, 28), WithAlpha(kLampLight, 0.22f), 20);
    Fill(c, Rect(x - 4, head, x + 4, 430), Hex(0x0C0F22));
    Fill(c, Capsule({x, head}, {x + 22, head - 6}, 3), Hex(0x0C0F22));
    Fill(c, Polygon({{x + 10, head - 4}, {x + 36, head - 10}, {x + 38, head - 2}, {x + 12, head + 4}}), Hex(0x1A1E36));
    Fill(c, Ellipse(x + 24, head, 9, 3, -12), Hex(0xFFF6D8));
    Glow(c, x + 24, head + 2, 120, kLampLight, 0.7f);
}

}  // namespace

Canvas DrawNight() {
    Canvas c(640, 480);
    const SkyStop sky[] = {{0, Hex(0x070B22)}, {200, Hex(0x1A2350)}, {360, Hex(0x3A3468)}};
    SkyGradient(c, 0, 480, sky, 3);
    Stars(c);
    Moon(c);
    Clouds(c, 120, 220, 0.35f, Hex(0x5A6898), Hex(0x262C56), 23);
    Houses(c);
    Road(c);
    UtilityPole(c);
    StreetLamp(c);
    Vignette(c, 0.55f);
    return c;
}

}  // namespace resgen

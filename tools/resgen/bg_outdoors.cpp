// Background 2: 潮見荘 from its garden on a summer afternoon: a two-storey
// wooden inn with tiled roofs, its name board and noren, lanterns hung for
// the festival, pines, and the sea beyond under a tall summer cloud.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/label.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kHorizon = 250;

// A summer thunderhead: many billows piled into a tower with a flat,
// shaded base, lit from the upper left.
void Thunderhead(Canvas& c) {
    Random rng(12);
    Canvas cloud(640, 480);
    for (int i = 0; i < 90; ++i) {
        const float t = rng.Unit();
        const float width = 120 - t * 70;
        const float x = 430 + rng.Range(-width, width), y = 232 - t * 190;
        const float r = rng.Range(14, 30) * (1.1f - t * 0.4f);
        Fill(cloud, Circle(x, y, r), RadialGradient({x - r * 0.6f, y - r * 0.7f}, r * 2.2f, Hex(0xFFFFFF), Hex(0xC0CEE0)));
    }
    // The base sits flat on a layer of air, greyer underneath.
    Mask(cloud, Rect(0, 0, 640, 238));
    FillArea(cloud, 0, 190, 640, 240, [&cloud](float x, float y) {
        const Rgba under = WithAlpha(Hex(0x9AAAC4), 0.5f * (y - 190) / 50);
        return cloud.Get(static_cast<int>(x), static_cast<int>(y)).a > 0 ? under : Rgba{0, 0, 0, 0};
    });
    c.Draw(cloud, 0, 0);
}

void Sea(Canvas& c) {
    FillArea(c, 0, static_cast<int>(kHorizon), 640, 330, [](float x, float y) {
        const float depth = (y - kHorizon) / 80;
        Rgba sea = Mix(Hex(0x3A78B8), Hex(0x1E5A9A), depth);
        const float glint = Fbm(x / 6, y / 1.5f, 17, 2);
        if (glint > 0.68f) sea = Mix(sea, Hex(0xFFFFFF), (glint - 0.68f) * 3);
        return sea;
    });
    Fill(c, Polygon({{470, kHorizon + 1}, {520, kHorizon - 14}, {560, kHorizon - 8}, {600, kHorizon + 1}}), Hex(0x6A8AA8));
}

// The name board hangs under the eaves: 潮見荘 in dark letters on wood.
bool NameBoard(Canvas& c, const Fonts& fonts, float x, float y) {
    Fill(c, RoundRect(x - 4, y - 4, x + 84, y + 34, 3), Hex(0x3A2414));
    Fill(c, Rect(x, y, x + 80, y + 30), LinearGradient({x, 0}, Hex(0xD8B888), {x + 80, 0}, Hex(0xB8905C)));
    LabelStyle ink{Hex(0x2A1808), 1.0f, {0, 0, 0, 0}, 1, 2};
    return DrawLabelCentred(c, fonts.story, "潮見荘", x + 40, y + 15, ink);
}

void Roof(Canvas& c, float x0, float x1, float y, float depth) {
    const Shape roof = Polygon({{x0 - 14, y + depth}, {x0 + 18, y}, {x1 - 18, y}, {x1 + 14, y + depth}});
    Fill(c, roof, LinearGradient({0, y}, Hex(0x5A6270), {0, y + depth}, Hex(0x2E343E)));
    for (float x = x0; x < x1; x += 9)
        Fill(c, Intersect(roof, Capsule({x, y}, {x + (x - (x0 + x1) / 2) * 0.08f, y + depth}, 1.0f)), WithAlpha(Hex(0x1E2228), 0.6f));
    Fill(c, Rect(x0 - 16, y + depth - 3, x1 + 16, y + depth + 3), Hex(0x262A32));
}

void Inn(Canvas& c, const Fonts& fonts, bool* ok) {
    const Rgba plaster = Hex(0xF0E8D8), timber = Hex(0x4A3020);
    // Upper storey, its roof, then the ground floor and its deeper roof.
    Fill(c, Rect(70, 150, 370, 226), plaster);
    for (float x = 70; x <= 370; x += 60) Fill(c, Rect(x - 3, 150, x + 3, 226), timber);
    for (float x = 82; x < 360; x += 60) {
        Fill(c, Rect(x, 166, x + 36, 210), LinearGradient({0, 166}, Hex(0xFFF4D8), {0, 210}, Hex(0xE8D8B0)));
        for (float lx = x + 9; lx < x + 36; lx += 9) Fill(c, Rect(lx, 166, lx + 1.2f, 210), Hex(0x8A6A48));
        Fill(c, Rect(x, 187, x + 36, 188.2f), Hex(0x8A6A48));
    }
    Roof(c, 60, 380, 120, 32);
    Fill(c, Rect(40, 238, 400, 340), plaster);
    for (float x = 40; x <= 400; x += 72) Fill(c, Rect(x - 4, 238, x + 4, 340), timber);
    Fill(c, Rect(40, 300, 400, 340), LinearGradient({0, 300}, Hex(0x6A4A34), {0, 340}, Hex(0x3A2618)));
    Roof(c, 30, 410, 206, 36);
    // The entrance: a dark doorway with the indigo noren and the name board.
    Fill(c, Rect(184, 252, 256, 340), Hex(0x2A1E18));
    for (int i = 0; i < 3; ++i) {
        const float x = 186 + i * 23.3f;
        Fill(c, Rect(x, 252, x + 22, 292), LinearGradient({0, 252}, Hex(0x2A3A78), {0, 292}, Hex(0x1E2A5A)));
    }
    Fill(c, Subtract(Circle(220, 272, 10), Circle(220, 272, 7)), Hex(0xF0F0F0));
    *ok = NameBoard(c, fonts, 180, 212) && *ok;
    // Latticed windows either side of the entrance.
    for (float x : {70.0f, 280.0f, 340.0f})
        for (float lx = x; lx < x + 48; lx += 6) Fill(c, Rect(lx, 254, lx + 2, 292), Hex(0x5A3A28));
    // Festival lanterns along the eaves, red and white.
    std::vector<Vec> string;
    for (int i = 0; i <= 20; ++i) string.push_back({40 + i * 18.0f, 246 + 8 * std::sin(i * 3.14159f / 5)});
    Fill(c, Stroke(string, 1.2f), Hex(0x2A2018));
    for (size_t i = 1; i < string.size(); i += 2) {
        const Vec p = string[i];
        Fill(c, Ellipse(p.x, p.y + 10, 6, 8), i % 4 == 1 ? Hex(0xE03A30) : Hex(0xF8F0E0));
        Fill(c, Rect(p.x - 4, p.y + 1, p.x + 4, p.y + 3), Hex(0x2A2018));
    }
}

void Pine(Canvas& c, float x, float y, float s, uint32_t seed) {
    Random rng(seed);
    Fill(c, Stroke(Path({x, y + 150 * s}).CubicTo({x - 20 * s, y + 90 * s}, {x + 30 * s, y + 40 * s}, {x + 10 * s, y}).points(), 14 * s),
         Hex(0x4A3424));
    for (int i = 0; i < 7; ++i) {
        const float px = x + rng.Range(-70, 70) * s, py = y + rng.Range(-10, 90) * s;
        const float w = rng.Range(40, 70) * s, h = rng.Range(12, 20) * s;
        Fill(c, Capsule({x + 10 * s, py + h}, {px, py + h}, 3 * s), Hex(0x4A3424));
        Fill(c, Ellipse(px, py, w, h), LinearGradient({0, py - h}, Hex(0x4A7A4A), {0, py + h}, Hex(0x1E402A)));
        // Needles: a fringe of short strokes along the pad's upper edge.
        for (float a = -w * 0.9f; a <= w * 0.9f; a += 5 * s)
            Fill(c, Capsule({px + a, py - h * 0.6f * std::sqrt(std::max(0.0f, 1 - (a / w) * (a / w)))},
                            {px + a * 1.06f, py - h * 1.1f * std::sqrt(std::max(0.0f, 1 - (a / w) * (a / w)))}, 0.9f * s),
                 Hex(0x5A8A54));
    }
}

void Garden(Canvas& c) {
    FillArea(c, 0, 330, 640, 480, [](float x, float y) {
        const float n = Fbm(x / 5, y / 3, 23, 3);
        return Shade(Mix(Hex(0xD8C8A8), Hex(0xB8A480), (y - 330) / 150), 0.88f + 0.22f * n);
    });
    // Stepping stones to the entrance.
    for (int i = 0; i < 5; ++i) {
        const float y = 350 + i * 28, w = 26 + i * 8;
        Fill(c, Ellipse(220 + (i % 2 ? 16 : -10), y, w, 8 + i * 2), LinearGradient({0, y - 10}, Hex(0xA8A8A0), {0, y + 10}, Hex(0x6A6A64)));
    }
    // A low hedge along the sea side and a stone lantern.
    Random rng(3);
    for (float x = 420; x < 660; x += 22)
        Fill(c, Circle(x, 332 + rng.Range(-4, 4), 20), RadialGradient({x - 6, 322}, 30, Hex(0x6A9A4A), Hex(0x2A5A2A)));
    Fill(c, Rect(560, 300, 572, 340), Hex(0x8A8A80));
    Fill(c, Polygon({{546, 300}, {586, 300}, {578, 290}, {554, 290}}), Hex(0x7A7A72));
    Fill(c, Rect(556, 276, 576, 290), Hex(0x9A9A90));
    Fill(c, Rect(561, 280, 571, 288), Hex(0xFFE0A0));
    Fill(c, Polygon({{540, 278}, {592, 278}, {566, 260}}), Hex(0x6A6A62));
}

}  // namespace

Canvas DrawOutdoors(const Fonts& fonts, bool* ok) {
    Canvas c(640, 480);
    const SkyStop sky[] = {{0, Hex(0x3A8AE0)}, {160, Hex(0x88C4F0)}, {kHorizon, Hex(0xD8EEFA)}};
    SkyGradient(c, 0, 480, sky, 3);
    Glow(c, 560, 40, 240, Hex(0xFFFBE8), 0.4f);
    Thunderhead(c);
    Clouds(c, 20, 120, 0.3f, Hex(0xFFFFFF), Hex(0xC8D8EA), 5);
    Sea(c);
    Inn(c, fonts, ok);
    Garden(c);
    Pine(c, 500, 100, 1.2f, 9);
    Pine(c, 20, 60, 1.5f, 4);
    Vignette(c, 0.3f);
    return c;
}

}  // namespace resgen

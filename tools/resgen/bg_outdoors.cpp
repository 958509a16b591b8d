// Background 2: the grounds outside an old manor on a clear day: sky and
// clouds, hills, the manor with its tower, a path, a fence and a big tree.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kHorizon = 262;

float Ridge(float x, float base, float height, uint32_t seed, float scale) {
    return base - height * Fbm(x / scale, 0.5f, seed, 4);
}

void Land(Canvas& c) {
    // Far mountains in haze, then the green hills.
    FillArea(c, 0, 150, 640, 480, [](float x, float y) {
        const float far = Ridge(x, 250, 90, 17, 160);
        const float near = Ridge(x, 290, 50, 29, 120) + 0.0f;
        if (y >= near) {
            const float n = Fbm(x / 14, y / 7, 31, 4);
            const float depth = std::clamp((y - near) / 200.0f, 0.0f, 1.0f);
            return Shade(Mix(Hex(0x8FC06A), Hex(0x5E9A44), depth), 0.88f + 0.2f * n);
        }
        if (y >= far) return Mix(Hex(0x9AB8D0), Hex(0x7D9CB8), std::clamp((y - far) / 60.0f, 0.0f, 1.0f));
        return Rgba{0, 0, 0, 0};
    });
}

void Manor(Canvas& c) {
    const Rgba wall = Hex(0xEDE2CC), roof = Hex(0x8A3A30), trim = Hex(0x7A6A58);
    // Main block and the tower.
    Fill(c, Rect(360, 196, 560, 290), LinearGradient({360, 0}, wall, {560, 0}, Shade(wall, 0.86f)));
    Fill(c, Polygon({{350, 198}, {570, 198}, {548, 170}, {372, 170}}), LinearGradient({0, 170}, Shade(roof, 1.1f), {0, 198}, Shade(roof, 0.8f)));
    Fill(c, Rect(420, 130, 470, 290), LinearGradient({420, 0}, wall, {470, 0}, Shade(wall, 0.84f)));
    Fill(c, Polygon({{414, 132}, {476, 132}, {445, 92}}), LinearGradient({0, 92}, Shade(roof, 1.1f), {0, 132}, Shade(roof, 0.8f)));
    Fill(c, Capsule({445, 92}, {445, 80}, 1.2f), trim);
    Fill(c, Circle(445, 150, 10), Hex(0xF8F4E8));
    Fill(c, Subtract(Circle(445, 150, 11.5f), Circle(445, 150, 10)), trim);
    Fill(c, Capsule({445, 150}, {445, 143}, 0.9f), Hex(0x333333));
    Fill(c, Capsule({445, 150}, {450, 152}, 0.9f), Hex(0x333333));
    // Windows in rows; the door under the tower.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col) {
            const float x = 370 + col * 24, y = 208 + row * 40;
            if (x > 410 && x < 470) continue;
            Fill(c, Rect(x, y, x + 12, y + 22), LinearGradient({0, y}, Hex(0x4A6A8A), {0, y + 22}, Hex(0x8AB0D0)));
            Fill(c, Rect(x - 2, y + 22, x + 14, y + 25), Shade(wall, 0.8f));
        }
    Fill(c, RoundRect(434, 252, 456, 290, 10), Hex(0x5A3A26));
    Fill(c, Rect(360, 286, 560, 292), Shade(wall, 0.7f));
}

void Tree(Canvas& c, float x, float y, float size, uint32_t seed) {
    Random rng(seed);
    Fill(c, Polygon({{x - size * 0.12f, y + size * 1.6f}, {x - size * 0.06f, y}, {x + size * 0.06f, y}, {x + size * 0.14f, y + size * 1.6f}}),
         LinearGradient({x - size * 0.12f, 0}, Hex(0x6A4A30), {x + size * 0.14f, 0}, Hex(0x3A2818)));
    for (int i = 0; i < 14; ++i) {
        const float a = rng.Range(0, 6.283f), r = rng.Range(0, size * 0.55f);
        const float cx = x + std::cos(a) * r * 1.2f, cy = y - size * 0.1f + std::sin(a) * r * 0.8f;
        const float cr = rng.Range(size * 0.28f, size * 0.42f);
        // Lit from the upper left; darker clumps sit lower.
        Fill(c, Circle(cx, cy, cr), RadialGradient({cx - cr * 0.4f, cy - cr * 0.5f}, cr * 1.6f, Hex(0x8CC45C), Hex(0x2E6A30)));
    }
}

Shape LaneShape() {
    return Polygon(resgen::Path({444, 292}).CubicTo({430, 340}, {300, 380}, {220, 480}).LineTo({470, 480})
                       .CubicTo({480, 400}, {456, 330}, {452, 292}).points());
}

void Lane(Canvas& c) {
    Fill(c, LaneShape(), [](float x, float y) {
             return Shade(Hex(0xC8AA7A), 0.85f + 0.25f * Fbm(x / 6, y / 4, 41, 3));
         });
}

void Fence(Canvas& c) {
    for (float x = 0; x < 300; x += 22) {
        const float top = 312 + x * 0.04f;
        Fill(c, Polygon({{x, top + 6}, {x + 6, top}, {x + 12, top + 6}, {x + 12, top + 52}, {x, top + 52}}), Hex(0xF4F0E8));
        Fill(c, Rect(x + 9, top + 6, x + 12, top + 52), Hex(0xC8C0B0));
    }
    Fill(c, Rect(0, 326, 300, 332), Hex(0xE8E2D6));
    Fill(c, Rect(0, 350, 300, 356), Hex(0xE8E2D6));
}

void GrassBlades(Canvas& c) {
    Random rng(77);
    const Shape lane = LaneShape();
    for (int i = 0; i < 900; ++i) {
        const float x = rng.Range(0, 640), y = rng.Range(380, 486);
        if (lane.Distance(x, y) < 2) continue;
        const float h = 6 + (y - 380) * 0.12f;
        const float lean = rng.Range(-3, 3);
        Fill(c, Capsule({x, y}, {x + lean, y - h}, 0.8f), Shade(Hex(0x4E8A36), rng.Range(0.8f, 1.3f)));
    }
}

}  // namespace

Canvas DrawOutdoors() {
    Canvas c(640, 480);
    const SkyStop sky[] = {{0, Hex(0x4F96E0)}, {180, Hex(0x9ACCF0)}, {kHorizon, Hex(0xDCEFF8)}};
    SkyGradient(c, 0, 480, sky, 3);
    Glow(c, 90, 40, 260, Hex(0xFFFBE8), 0.35f);
    Clouds(c, 10, 170, 0.45f, Hex(0xFFFFFF), Hex(0xB8CCE0), 5);
    Land(c);
    for (int i = 0; i < 12; ++i) Tree(c, 300 + i * 26.0f, 262 + 6 * std::sin(i * 2.1f), 16, 100 + i);
    Manor(c);
    Lane(c);
    Fence(c);
    Tree(c, 580, 250, 60, 7);
    Tree(c, 70, 150, 110, 3);
    GrassBlades(c);
    Vignette(c, 0.3f);
    return c;
}

}  // namespace resgen

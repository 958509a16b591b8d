// Background 0: a study in an old house by day: papered wall and panelling,
// a curtained window, a bookcase, a framed landscape and a floor of boards.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kFloorY = 340, kRailY = 252, kHorizonY = 170;

void Wall(Canvas& c) {
    FillArea(c, 0, 0, 640, static_cast<int>(kRailY), [](float x, float y) {
        const bool stripe = static_cast<int>(x / 22) % 2 == 0;
        const float n = Fbm(x / 40, y / 40, 11, 3);
        Rgba base = stripe ? Hex(0xE8D9BE) : Hex(0xDCCAA9);
        // A small diamond figure in the light stripes.
        const float fx = std::fmod(x, 44.0f) - 11, fy = std::fmod(y, 36.0f) - 18;
        if (stripe && std::abs(fx) + std::abs(fy) < 4) base = Hex(0xCBB48E);
        return Shade(base, 0.94f + 0.1f * n);
    });
    // Crown moulding and the chair rail.
    Fill(c, Rect(0, 0, 640, 14), LinearGradient({0, 0}, Hex(0x5A3A26), {0, 14}, Hex(0x7A5236)));
    FillArea(c, 0, static_cast<int>(kRailY), 640, static_cast<int>(kFloorY), [](float x, float y) {
        return Shade(Hex(0x6E4630), 0.9f + 0.2f * Fbm(x / 6, y / 60, 21, 3));
    });
    for (float x = 14; x < 640; x += 106) {
        Fill(c, Rect(x, kRailY + 16, x + 92, kFloorY - 12), Shade(Hex(0x6E4630), 0.82f));
        Fill(c, Rect(x + 3, kRailY + 19, x + 89, kFloorY - 15), Shade(Hex(0x6E4630), 1.05f));
    }
    Fill(c, Rect(0, kRailY - 4, 640, kRailY + 6), LinearGradient({0, kRailY - 4}, Hex(0x9A7050), {0, kRailY + 6}, Hex(0x5A3A26)));
    Fill(c, Rect(0, kFloorY - 8, 640, kFloorY), Hex(0x4A2E1E));
}

// Boards run towards the viewer; each has its own tint and grain.
void Floor(Canvas& c) {
    FillArea(c, 0, static_cast<int>(kFloorY), 640, 480, [](float x, float y) {
        float r = 0, g = 0, b = 0;
        for (int s = 0; s < 4; ++s) {
            const float sx = x - 0.25f + 0.5f * (s % 2), sy = y - 0.25f + 0.5f * (s / 2);
            const float depth = 1.0f / (sy - kHorizonY);
            const float wx = (sx - 320) * depth * 9.0f;
            const int plank = static_cast<int>(std::floor(wx));
            const float seamX = wx - plank;
            const float wz = depth * 900 + HashUnit(plank, 0, 5) * 7;
            const float seamZ = wz - std::floor(wz);
            Rgba col = Shade(Hex(0x9A6440), 0.85f + 0.22f * HashUnit(plank, static_cast<int>(std::floor(wz)), 7));
            col = Shade(col, 0.9f + 0.18f * Fbm(wx * 8, wz * 0.7f, 3, 3));
            if (seamX < 0.04f || seamZ < 0.02f) col = Shade(col, 0.55f);
            r += col.r;
            g += col.g;
            b += col.b;
        }
        // Darker towards the wall, as the light from the window falls short.
        const float k = 0.75f + 0.3f * (y - kFloorY) / (480 - kFloorY);
        return Rgba{r / 4 * k, g / 4 * k, b / 4 * k, 1};
    });
}

void Window(Canvas& c) {
    const float x0 = 70, y0 = 52, x1 = 250, y1 = 226;
    Fill(c, Rect(x0 - 10, y0 - 10, x1 + 10, y1 + 12), Hex(0x5A3A26));
    // The view: sky, clouds and the tops of the trees outside.
    Canvas view(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    const SkyStop sky[] = {{0, Hex(0x7DB8EC)}, {170, Hex(0xD6EDFA)}};
    SkyGradient(view, 0, view.height(), sky, 2);
    Clouds(view, 0, 110, 0.5f, Hex(0xFFFFFF), Hex(0xC8D6E6), 9);
    for (int i = 0; i < 9; ++i) {
        const float tx = i * 24.0f - 6, ty = 150 + 10 * std::sin(i * 1.7f);
        Fill(view, Circle(tx, ty, 26), Shade(Hex(0x4F8A4A), 0.9f + 0.1f * (i % 3)));
    }
    c.Draw(view, static_cast<int>(x0), static_cast<int>(y0));
    // Sashes and glazing bars.
    const Rgba bar = Hex(0xEFE6D6);
    Fill(c, Rect((x0 + x1) / 2 - 4, y0, (x0 + x1) / 2 + 4, y1), bar);
    Fill(c, Rect(x0, (y0 + y1) / 2 - 4, x1, (y0 + y1) / 2 + 4), bar);
    Fill(c, Subtract(Rect(x0 - 4, y0 - 4, x1 + 4, y1 + 4), Rect(x0, y0, x1, y1)), bar);
    Fill(c, Rect(x0 - 18, y1 + 6, x1 + 18, y1 + 18), LinearGradient({0, y1 + 6}, Hex(0xF3EBDD), {0, y1 + 18}, Hex(0xA89878)));
    // A glint on the panes.
    Fill(c, Intersect(Rect(x0, y0, x1, y1), Capsule({x0 + 30, y1 - 20}, {x0 + 90, y0 + 10}, 8)), WithAlpha(Hex(0xFFFFFF), 0.25f));
}

void Curtain(Canvas& c, float x0, float x1, bool left) {
    const float top = 34, bottom = 300;
    const float tie = 190;
    // Gathered at the tie-back: the far edge swings in towards it.
    std::vector<Vec> pts = {{x0, top}, {x1, top}};
    const float inner = left ? x1 : x0, outer = left ? x0 : x1, pull = left ? -28.0f : 28.0f;
    std::vector<Vec> edge = Path({inner, top}).QuadTo({inner + pull, tie - 40}, {inner + pull * 0.9f, tie})
                                .QuadTo({inner, tie + 50}, {inner + pull * -0.3f, bottom}).points();
    pts = {{outer, top}};
    pts.insert(pts.end(), edge.begin(), edge.end());
    pts.push_back({outer, bottom});
    const Shape cloth = Polygon(pts);
    Fill(c, Offset(cloth, 1.5f), Hex(0x4A1520));
    Fill(c, cloth, [=](float x, float y) {
        const float fold = 0.5f + 0.5f * std::sin((x - x0) * 0.32f + (y - top) * 0.01f);
        return Shade(Hex(0x9E2A3A), 0.72f + 0.4f * fold);
    });
    Fill(c, RoundRect(std::min(inner, inner + pull) - 4, tie - 6, std::max(inner, inner + pull) + 4, tie + 6, 5), Hex(0xD8B04A));
}

void Bookcase(Canvas& c) {
    const float x0 = 432, x1 = 612, y0 = 36, y1 = kFloorY;
    Fill(c, Rect(x0, y0, x1, y1), LinearGradient({x0, 0}, Hex(0x4A2C1C), {x1, 0}, Hex(0x3A2216)));
    Fill(c, Rect(x0 + 10, y0 + 10, x1 - 10, y1 - 12), Hex(0x24140C));
    Random rng(42);
    const uint32_t spines[] = {0x7A2A2A, 0x2A4A7A, 0x2F6B45, 0x8A6A2A, 0x5A3A6A, 0xB0A080, 0x3A3A3A, 0x9A4A2A};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float base = y0 + 10 + (shelf + 1) * (y1 - y0 - 22) / 4.0f;
        const float height = (y1 - y0 - 22) / 4.0f;
        float x = x0 + 12;
        while (x < x1 - 22) {
            const float w = rng.Range(8, 18), h = height * rng.Range(0.6f, 0.88f);
            if (rng.Unit() < 0.08f && x > x0 + 40) {
                x += 14;  // a gap
                continue;
            }
            const Rgba col = Shade(Hex(spines[rng.Below(8)]), rng.Range(0.8f, 1.15f));
            Fill(c, Rect(x, base - h, x + w - 1, base), LinearGradient({x, 0}, Shade(col, 1.2f), {x + w, 0}, Shade(col, 0.7f)));
            Fill(c, Rect(x + 1, base - h + 6, x + w - 2, base - h + 9), WithAlpha(Hex(0xE8D080), 0.7f));
            x += w;
        }
        Fill(c, Rect(x0 + 8, base, x1 - 8, base + 6), LinearGradient({0, base}, Hex(0x6A4430), {0, base + 6}, Hex(0x3A2216)));
    }
}

void Painting(Canvas& c) {
    const float x0 = 292, y0 = 70, x1 = 392, y1 = 146;
    Fill(c, Rect(x0 + 4, y0 + 6, x1 + 6, y1 + 8), WithAlpha(Hex(0x000000), 0.3f), 3);
    Fill(c, Rect(x0, y0, x1, y1), LinearGradient({x0, y0}, Hex(0xE8C060), {x1, y1}, Hex(0x8A6420)));
    Canvas art(static_cast<int>(x1 - x0 - 16), static_cast<int>(y1 - y0 - 16));
    const SkyStop sky[] = {{0, Hex(0xF0C890)}, {40, Hex(0xF8E8C8)}};
    SkyGradient(art, 0, art.height(), sky, 2);
    Fill(art, Polygon({{0, 40}, {30, 22}, {52, 34}, {84, 18}, {84, 60}, {0, 60}}), Hex(0x6A7A5A));
    Fill(art, Polygon({{0, 50}, {40, 40}, {84, 48}, {84, 60}, {0, 60}}), Hex(0x4A5A3A));
    Fill(art, Circle(60, 18, 6), Hex(0xFFF0C0));
    c.Draw(art, static_cast<int>(x0 + 8), static_cast<int>(y0 + 8));
}

void Cabinet(Canvas& c) {
    const float x0 = 282, x1 = 402, y0 = 258, y1 = kFloorY + 6;
    Fill(c, Rect(x0, y0, x1, y1), LinearGradient({0, y0}, Hex(0x5A3A26), {0, y1}, Hex(0x3A2216)));
    Fill(c, Rect(x0 - 6, y0 - 8, x1 + 6, y0), Hex(0x7A5236));
    for (float x : {x0 + 8, (x0 + x1) / 2 + 2}) Fill(c, Rect(x, y0 + 10, x + 50, y1 - 10), Hex(0x4E3220));
    // A vase of flowers on top.
    Fill(c, Polygon(Path({330, 250}).CubicTo({318, 230}, {326, 214}, {334, 206}).LineTo({350, 206})
                        .CubicTo({358, 214}, {366, 230}, {354, 250}).points()), LinearGradient({320, 0}, Hex(0x5A8AB8), {360, 0}, Hex(0x2A4A78)));
    const float blooms[][3] = {{326, 180, 0xE85A6A}, {342, 170, 0xF8D060}, {356, 182, 0xE85A6A}, {336, 192, 0xF8F0F0}, {350, 194, 0xC86AB8}};
    for (const auto& b : blooms) {
        Fill(c, Capsule({342, 206}, {b[0], b[1]}, 1.2f), Hex(0x3A6A2A));
        Fill(c, Circle(b[0], b[1], 7), Hex(static_cast<uint32_t>(b[2])));
        Fill(c, Circle(b[0], b[1], 2.5f), Hex(0xFFF0A0));
    }
}

}  // namespace

Canvas DrawRoom() {
    Canvas c(640, 480);
    Wall(c);
    Floor(c);
    Window(c);
    Curtain(c, 36, 96, true);
    Curtain(c, 224, 284, false);
    Fill(c, Capsule({28, 34}, {292, 34}, 4), Hex(0x8A6420));
    Bookcase(c);
    Painting(c);
    Cabinet(c);
    // Daylight through the window onto the boards, and warm room light.
    Fill(c, Polygon({{70, kFloorY}, {250, kFloorY}, {340, 480}, {60, 480}}), WithAlpha(Hex(0xFFF2D0), 0.16f), 20);
    Glow(c, 160, 140, 360, Hex(0xFFF0D0), 0.25f);
    Vignette(c, 0.45f);
    return c;
}

}  // namespace resgen

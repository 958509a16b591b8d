// Background 0: the inn's best room: tatami, plaster walls between dark
// posts, a window open on the sea, a hanging scroll of the moon over the
// waves, and the glass-fronted display cabinet where the bell is kept.
#include <cmath>

#include "tools/resgen/backgrounds.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kFloorY = 340, kHorizonY = 150;
const Rgba kTimber = Hex(0x4A3020), kPlaster = Hex(0xEDE3CF);

void Walls(Canvas& c) {
    FillArea(c, 0, 0, 640, static_cast<int>(kFloorY), [](float x, float y) {
        return Shade(kPlaster, 0.92f + 0.1f * Fbm(x / 30, y / 30, 11, 3));
    });
    // The lintel beam and the posts.
    Fill(c, Rect(0, 40, 640, 56), LinearGradient({0, 40}, Hex(0x6A4632), {0, 56}, kTimber));
    Fill(c, Rect(0, 0, 640, 12), kTimber);
    for (float x : {30.0f, 290.0f, 400.0f, 620.0f})
        Fill(c, Rect(x - 8, 0, x + 8, kFloorY), LinearGradient({x - 8, 0}, Hex(0x6A4632), {x + 8, 0}, Hex(0x3A2416)));
    Fill(c, Rect(0, kFloorY - 10, 640, kFloorY), kTimber);
}

// Rows of mats in perspective, each with its dark cloth border.
void Tatami(Canvas& c) {
    FillArea(c, 0, static_cast<int>(kFloorY), 640, 480, [](float x, float y) {
        float r = 0, g = 0, b = 0;
        for (int s = 0; s < 4; ++s) {
            const float sx = x - 0.25f + 0.5f * (s % 2), sy = y - 0.25f + 0.5f * (s / 2);
            const float depth = 1.0f / (sy - kHorizonY);
            const float wx = (sx - 320) * depth * 2.2f;  // across, in mat widths
            const float wz = depth * 380;                 // away, in mat lengths
            const float u = wx - std::floor(wx), v = wz - std::floor(wz);
            Rgba col = Mix(Hex(0xCFC98E), Hex(0xB8AE70), 0.5f + 0.5f * std::sin(wz * 90));  // the weave
            col = Shade(col, 0.94f + 0.1f * HashUnit(static_cast<int>(std::floor(wx)), static_cast<int>(std::floor(wz)), 5));
            if (u < 0.05f || u > 0.95f) col = Hex(0x2A3424);
            if (v < 0.02f) col = Shade(col, 0.85f);
            r += col.r;
            g += col.g;
            b += col.b;
        }
        const float k = 0.78f + 0.28f * (y - kFloorY) / (480 - kFloorY);
        return Rgba{r / 4 * k, g / 4 * k, b / 4 * k, 1};
    });
}

void SeaWindow(Canvas& c) {
    const float x0 = 56, y0 = 76, x1 = 270, y1 = 262;
    Canvas view(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    const SkyStop sky[] = {{0, Hex(0x6AAEE8)}, {110, Hex(0xCDE8F8)}};
    SkyGradient(view, 0, 110, sky, 2);
    Clouds(view, 0, 70, 0.4f, Hex(0xFFFFFF), Hex(0xC8D6E6), 9);
    FillArea(view, 0, 110, view.width(), view.height(), [](float x, float y) {
        const Rgba sea = Mix(Hex(0x4A86C0), Hex(0x2A5E9A), (y - 110) / 76);
        const float glint = Fbm(x / 5, y / 1.5f, 3, 2);
        return glint > 0.7f ? Mix(sea, Hex(0xFFFFFF), (glint - 0.7f) * 3) : sea;
    });
    Fill(view, Polygon({{120, 111}, {150, 100}, {176, 104}, {200, 111}}), Hex(0x7A98B4));
    c.Draw(view, static_cast<int>(x0), static_cast<int>(y0));
    // The frame, and the paper screens slid open to either side.
    Fill(c, Subtract(Rect(x0 - 8, y0 - 8, x1 + 8, y1 + 8), Rect(x0, y0, x1, y1)), kTimber);
    for (float sx : {x0 - 8 - 44.0f, x1 + 8})
        if (sx > 0) {
            Fill(c, Rect(sx, y0 - 8, sx + 44, y1 + 8), Hex(0xF6F0E0));
            for (float lx = sx; lx <= sx + 44; lx += 14.6f) Fill(c, Rect(lx, y0 - 8, lx + 2, y1 + 8), Hex(0x7A5A3A));
            for (float ly = y0 - 8; ly <= y1 + 8; ly += 22) Fill(c, Rect(sx, ly, sx + 44, ly + 2), Hex(0x7A5A3A));
        }
    Fill(c, Rect(x0 - 16, y1 + 8, x1 + 16, y1 + 16), Hex(0x6A4632));
}

// A scroll: a moon over waves in ink, on a silk mount.
void Scroll(Canvas& c) {
    const float x0 = 312, x1 = 378, y0 = 70, y1 = 286;
    Fill(c, Rect(x0 + 4, y0 + 4, x1 + 6, y1 + 4), WithAlpha(Hex(0x000000), 0.25f), 3);
    Fill(c, Rect(x0, y0, x1, y1), Hex(0x6A5A7A));
    Fill(c, Rect(x0 + 8, y0 + 20, x1 - 8, y1 - 26), Hex(0xF4EEDC));
    Fill(c, Subtract(Circle(345, 126, 16), Circle(351, 121, 14)), Hex(0x3A3A40));
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec> wave;
        for (float x = x0 + 12; x <= x1 - 12; x += 2) wave.push_back({x, 210 + k * 14 + 4 * std::sin(x * 0.3f + k)});
        Fill(c, Stroke(wave, 1.6f), WithAlpha(Hex(0x3A3A48), 0.8f - k * 0.2f));
    }
    Fill(c, Rect(x0 - 4, y0 - 6, x1 + 4, y0), Hex(0x3A2416));
    Fill(c, Rect(x0 - 6, y1, x1 + 6, y1 + 8), Hex(0x3A2416));
    Fill(c, Stroke({{345, y0 - 6}, {345, 56}}, 1.4f), Hex(0x2A1A10));
}

// The cabinet: dark wood, glass doors with a brass lock, shelves of the
// family's treasures, and on the middle shelf the small cushion the bell
// rests on.
void DisplayCabinet(Canvas& c) {
    const float x0 = 430, x1 = 604, y0 = 84, y1 = kFloorY + 4;
    Fill(c, Rect(x0 + 6, y0 + 6, x1 + 10, y1), WithAlpha(Hex(0x000000), 0.25f), 5);
    Fill(c, Rect(x0, y0, x1, y1), LinearGradient({x0, 0}, Hex(0x5A3422), {x1, 0}, Hex(0x3A2014)));
    Fill(c, Rect(x0 - 6, y0 - 10, x1 + 6, y0), Hex(0x6A4030));
    Fill(c, Rect(x0 + 10, y0 + 10, x1 - 10, y1 - 44), Hex(0x2A180E));
    const float shelves[] = {y0 + 10, 160, 220, y1 - 44};
    for (int i = 1; i < 3; ++i) Fill(c, Rect(x0 + 10, shelves[i], x1 - 10, shelves[i] + 5), Hex(0x6A4030));
    // Top shelf: a celadon vase and a plate on a stand.
    Fill(c, Polygon(Path({466, 156}).CubicTo({450, 130}, {458, 112}, {468, 104}).LineTo({480, 104})
                        .CubicTo({490, 112}, {498, 130}, {482, 156}).points()), LinearGradient({450, 0}, Hex(0xA8D0B8), {498, 0}, Hex(0x5A8A70)));
    Fill(c, Circle(540, 128, 24), RadialGradient({534, 122}, 30, Hex(0xF4F4F0), Hex(0xA8B0C0)));
    Fill(c, Subtract(Circle(540, 128, 16), Circle(540, 128, 13)), Hex(0x2A4A8A));
    Fill(c, Rect(532, 150, 548, 158), Hex(0x3A2014));
    // Middle shelf: the cushion with its tassels.
    Fill(c, RoundRect(488, 200, 548, 220, 6), LinearGradient({0, 200}, Hex(0x8A3A9A), {0, 220}, Hex(0x5A1A6A)));
    Fill(c, Capsule({490, 218}, {486, 228}, 1.5f), Hex(0xE0B040));
    Fill(c, Capsule({546, 218}, {550, 228}, 1.5f), Hex(0xE0B040));
    // Bottom shelf: a row of small bowls.
    for (float x : {456.0f, 500.0f, 544.0f}) Fill(c, Polygon({{x, 262}, {x + 28, 262}, {x + 22, 276}, {x + 6, 276}}), Hex(0xC86A3A));
    // Glass doors: a frame down the middle, reflections, the lock.
    Fill(c, Rect(x0 + 10, y0 + 10, x1 - 10, y1 - 44), WithAlpha(Hex(0xCFE4F4), 0.14f));
    for (float gx : {x0 + 40.0f, x0 + 110.0f})
        Fill(c, Intersect(Rect(x0 + 10, y0 + 10, x1 - 10, y1 - 44), Capsule({gx, y1 - 60}, {gx + 50, y0 + 20}, 9)), WithAlpha(Hex(0xFFFFFF), 0.09f));
    Fill(c, Rect((x0 + x1) / 2 - 3, y0 + 10, (x0 + x1) / 2 + 3, y1 - 44), Hex(0x5A3422));
    Fill(c, RoundRect((x0 + x1) / 2 - 8, 174, (x0 + x1) / 2 + 8, 196, 3), Hex(0xD8B04A));
    Fill(c, Circle((x0 + x1) / 2, 182, 2.4f), Hex(0x2A1A08));
    Fill(c, Rect((x0 + x1) / 2 - 1, 182, (x0 + x1) / 2 + 1, 190), Hex(0x2A1A08));
    // Drawers below.
    for (float dx : {x0 + 14.0f, (x0 + x1) / 2 + 4}) {
        Fill(c, Rect(dx, y1 - 38, dx + 70, y1 - 8), Hex(0x4A2A1A));
        Fill(c, Capsule({dx + 28, y1 - 23}, {dx + 42, y1 - 23}, 2.5f), Hex(0xD8B04A));
    }
}

}  // namespace

Canvas DrawRoom(const Fonts&, bool*) {
    Canvas c(640, 480);
    Walls(c);
    Tatami(c);
    SeaWindow(c);
    Scroll(c);
    DisplayCabinet(c);
    // Daylight from the window across the mats, and the room's warmth.
    Fill(c, Polygon({{56, kFloorY}, {270, kFloorY}, {360, 480}, {40, 480}}), WithAlpha(Hex(0xFFF6DC), 0.14f), 18);
    Glow(c, 160, 170, 360, Hex(0xFFF2D8), 0.25f);
    Vignette(c, 0.45f);
    return c;
}

}  // namespace resgen

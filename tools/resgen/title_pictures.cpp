// The title screen: the picture behind the menu, the three two-frame
// buttons (frame 0 as shown, frame 1 under the cursor) and the picture of
// the placeholder settings screen.
#include <cmath>

#include "tools/resgen/label.h"
#include "tools/resgen/pictures.h"
#include "tools/resgen/random.h"
#include "tools/resgen/scenery.h"

namespace resgen {

namespace {

constexpr float kPi = 3.14159265f;

// The inn on its headland at dusk, looking over the sea.
void DuskCoast(Canvas& c) {
    const SkyStop sky[] = {{0, Hex(0x141838)}, {150, Hex(0x3A3068)}, {250, Hex(0x9A5A88)}, {300, Hex(0xF2A070)}};
    SkyGradient(c, 0, 300, sky, 4);
    Random rng(7);
    for (int i = 0; i < 120; ++i) {
        const float x = rng.Range(0, 640), y = rng.Range(0, 170);
        Fill(c, Circle(x, y, rng.Range(0.5f, 1.2f)), WithAlpha(Hex(0xFFFFFF), rng.Range(0.2f, 0.9f) * (1 - y / 200)));
    }
    // A thin crescent high on the left.
    Fill(c, Subtract(Circle(92, 70, 24), Circle(102, 62, 22)), Hex(0xFFF4D0));
    Glow(c, 88, 74, 90, Hex(0x9080C0), 0.35f);
    Clouds(c, 190, 290, 0.4f, Hex(0xF8B890), Hex(0x7A5080), 31);
    // The sea, with the last of the sunset laid across it.
    FillArea(c, 0, 300, 640, 480, [](float x, float y) {
        const float depth = (y - 300) / 180;
        Rgba sea = Mix(Hex(0x4A4A80), Hex(0x141A3A), std::min(1.0f, depth * 1.6f));
        const float streak = std::exp(-std::pow((x - 330) / (60 + depth * 140), 2.0f));
        const float ripple = 0.5f + 0.5f * std::sin(y * 1.3f + 8 * Fbm(x / 30, y / 6, 3, 2));
        return Mix(sea, Hex(0xFFC890), streak * ripple * (1 - depth) * 0.7f);
    });
    Fill(c, Rect(0, 299, 640, 302), WithAlpha(Hex(0xFFD8A8), 0.6f), 1);
    // Headland and the inn on it, windows lit.
    const Rgba land = Hex(0x14142A);
    Fill(c, Polygon(Path({380, 480}).CubicTo({420, 330}, {470, 280}, {540, 262}).LineTo({640, 256}).LineTo({640, 480}).points()), land);
    Fill(c, Rect(470, 214, 640, 268), land);
    Fill(c, Polygon({{456, 218}, {652, 218}, {620, 190}, {488, 190}}), land);
    Fill(c, Polygon({{520, 192}, {600, 192}, {580, 172}, {540, 172}}), land);
    for (int i = 0; i < 7; ++i) {
        const float x = 484 + i * 22;
        if (i == 2 || i == 5) continue;
        Fill(c, Rect(x, 228, x + 12, 244), Hex(0xFFC870));
        Glow(c, x + 6, 236, 30, Hex(0xFFB060), 0.35f);
    }
    // The beach in the foreground, where the buttons stand.
    Fill(c, Polygon(Path({0, 372}).CubicTo({160, 356}, {300, 366}, {420, 400}).LineTo({420, 480}).LineTo({0, 480}).points()),
         LinearGradient({0, 360}, Hex(0x3A3050), {0, 480}, Hex(0x16142A)));
    Fill(c, Stroke(Path({0, 372}).CubicTo({160, 356}, {300, 366}, {420, 400}).points(), 2), WithAlpha(Hex(0xFFE0C0), 0.35f));
}

// The silver bell of the story, hung from a red cord: a round bell with
// its slit below and a crescent moon chased on it.
void Bell(Canvas& c, float x, float y, float s) {
    Fill(c, Stroke({{x, y - 56 * s}, {x, y - 26 * s}}, 3 * s), Hex(0xC83040));
    Fill(c, Subtract(Circle(x, y - 22 * s, 6 * s), Circle(x, y - 22 * s, 3 * s)), Hex(0xC8CEDC));
    const Shape body = Circle(x, y, 20 * s);
    Glow(c, x, y, 70 * s, Hex(0xC8D8FF), 0.35f);
    Fill(c, Offset(body, 1.5f), Hex(0x2A3048));
    Fill(c, body, RadialGradient({x - 7 * s, y - 8 * s}, 30 * s, Hex(0xFFFFFF), Hex(0x8A94B0)));
    Fill(c, Intersect(body, Stroke(Path({x - 20 * s, y}).QuadTo({x, y + 6 * s}, {x + 20 * s, y}).points(), 1.2f * s)),
         WithAlpha(Hex(0x3A4058), 0.8f));
    Fill(c, Capsule({x - 10 * s, y + 11 * s}, {x + 10 * s, y + 11 * s}, 1.3f * s), Hex(0x1A1E30));
    Fill(c, Circle(x - 11 * s, y + 11 * s, 2.4f * s), Hex(0x1A1E30));
    Fill(c, Circle(x + 11 * s, y + 11 * s, 2.4f * s), Hex(0x1A1E30));
    Fill(c, Subtract(Circle(x, y - 9 * s, 6 * s), Circle(x + 3 * s, y - 11 * s, 5.2f * s)), Hex(0xE8C060));
}

Canvas TitleBackground(const Fonts& fonts, bool* ok) {
    Canvas c(640, 480);
    DuskCoast(c);
    Bell(c, 320, 84, 1.3f);
    LabelStyle title{Hex(0xFFF6E4), 3.0f, WithAlpha(Hex(0x0A0820), 0.75f), 3.0f, 2.0f};
    *ok = DrawLabelCentred(c, fonts.story, "潮見荘の鈴", 320, 166, title) && *ok;
    Fill(c, Capsule({200, 206}, {440, 206}, 0.9f), WithAlpha(Hex(0xFFE8C0), 0.7f));
    Fill(c, Polygon({{320, 200}, {326, 206}, {320, 212}, {314, 206}}), Hex(0xFFE8C0));
    LabelStyle sub{Hex(0xF4E4D4), 1.0f, WithAlpha(Hex(0x0A0820), 0.6f), 1.0f, 1.5f};
    *ok = DrawLabelCentred(c, fonts.small, "The Bell of Shiomi Inn", 320, 226, sub) && *ok;
    Vignette(c, 0.35f);
    return c;
}

// Frame 0: a dark glass plate with a pale label. Frame 1: the plate lit up
// in gold with a dark label and a small mark either side.
Canvas Button(const Fonts& fonts, const char* label, bool* ok) {
    Canvas c(384, 48);
    for (int frame = 0; frame < 2; ++frame) {
        const float x0 = frame * 192.0f;
        const Shape plate = RoundRect(x0 + 6, 5, x0 + 186, 43, 12);
        LabelStyle style{Hex(0xF8EEDC), 1.1f, WithAlpha(Hex(0x000000), 0.6f), 1.0f, 1.0f};
        if (frame == 0) {
            Fill(c, plate, LinearGradient({0, 5}, Hex(0x2A3060, 0.78f), {0, 43}, Hex(0x141838, 0.86f)));
            Fill(c, Subtract(plate, Offset(plate, -1.5f)), WithAlpha(Hex(0xD8C8A0), 0.8f));
        } else {
            Fill(c, Offset(plate, 3), WithAlpha(Hex(0xFFD890), 0.55f), 3);
            Fill(c, plate, LinearGradient({0, 5}, Hex(0xFFF0C0), {0, 43}, Hex(0xE0A848)));
            Fill(c, Subtract(plate, Offset(plate, -2)), Hex(0xFFFFFF));
            style.colour = Hex(0x1A1E40);
            style.shadow = WithAlpha(Hex(0xFFFFFF), 0.5f);
            for (float side : {-1.0f, 1.0f}) {
                const float mx = x0 + 96 + side * 70;
                Fill(c, Polygon({{mx, 17}, {mx + 6, 24}, {mx, 31}, {mx - 6, 24}}), Hex(0x1A1E40));
            }
        }
        *ok = DrawLabelCentred(c, fonts.story, label, x0 + 96, 24, style) && *ok;
    }
    return c;
}

// The settings screen has nothing to set; it says so and how to leave.
// The top-left corner stays dark for the two white lines the game writes.
Canvas SettingsScreen(const Fonts& fonts, bool* ok) {
    Canvas c(640, 480);
    FillArea(c, 0, 0, 640, 480, LinearGradient({0, 0}, Hex(0x141A30), {0, 480}, Hex(0x2A3458)));
    // A large, faint gear.
    std::vector<Vec> teeth;
    for (int i = 0; i < 48; ++i) {
        const float a = i * 2 * kPi / 48;
        const float r = (i / 2) % 2 ? 150.0f : 176.0f;
        teeth.push_back({470 + r * std::cos(a), 300 + r * std::sin(a)});
    }
    Fill(c, Subtract(Polygon(teeth), Circle(470, 300, 70)), WithAlpha(Hex(0x8AA0D0), 0.12f));
    Fill(c, RoundRect(120, 150, 520, 330, 16), WithAlpha(Hex(0x0A0E20), 0.55f));
    Fill(c, Subtract(RoundRect(120, 150, 520, 330, 16), RoundRect(122, 152, 518, 328, 14)), WithAlpha(Hex(0xC8D4F0), 0.6f));
    LabelStyle head{Hex(0xF0F4FF), 2.0f, WithAlpha(Hex(0x000000), 0.6f), 2.0f, 2.0f};
    *ok = DrawLabelCentred(c, fonts.story, "設定", 320, 206, head) && *ok;
    LabelStyle small{Hex(0xB8C4E0), 1.0f, {0, 0, 0, 0}, 1.0f, 2.0f};
    *ok = DrawLabelCentred(c, fonts.small, "CONFIG", 320, 244, small) && *ok;
    LabelStyle hint{Hex(0xE0E6F6), 1.0f, {0, 0, 0, 0}, 1.0f, 0.0f};
    *ok = DrawLabelCentred(c, fonts.story, "クリックするとタイトルに戻ります", 320, 292, hint) && *ok;
    return c;
}

}  // namespace

void AddTitleJobs(Output& out, const Fonts& fonts, Jobs* jobs) {
    jobs->push_back([&out, &fonts] {
        bool ok = true;
        ok = out.WritePicture("resource/img/title/title.png", TitleBackground(fonts, &ok)) && ok;
        const char* labels[3][2] = {{"resource/img/title/title_start.png", "はじめから"},
                                    {"resource/img/title/title_load.png", "つづきから"},
                                    {"resource/img/title/title_exit.png", "おわる"}};
        for (const auto& l : labels) ok = out.WritePicture(l[0], Button(fonts, l[1], &ok)) && ok;
        return out.WritePicture("images/Scene_Config.png", SettingsScreen(fonts, &ok)) && ok;
    });
}

}  // namespace resgen

// The twelve clue items and the "not held" picture, 96x96 each. Every icon
// is a full, opaque card: the choice grid draws the not-held picture opaque
// in some layouts and transparent in others, and a card looks the same both
// ways. Objects are drawn at twice the size and shrunk, for smooth edges.
//
//   item0 key        item4 diary        item8  teacup
//   item1 letter     item5 ribbon       item9  torn memo
//   item2 pocket watch  item6 medicine bottle  item10 flashlight
//   item3 photograph item7 ring         item11 mobile phone
#include <cmath>
#include <string>

#include "tools/resgen/pictures.h"
#include "tools/resgen/shapes.h"

namespace resgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 192;  // drawing size; the files are half of it

const Rgba kGoldLight = Hex(0xF6DA86), kGoldDark = Hex(0xA8782A), kGoldLine = Hex(0x5A3A10);

void Ink(Canvas& c, const Shape& s, const PaintFn& paint, Rgba line, float w = 3.0f) {
    Fill(c, Offset(s, w), line);
    Fill(c, s, paint);
}
void Ink(Canvas& c, const Shape& s, Rgba fill, Rgba line, float w = 3.0f) {
    Ink(c, s, [fill](float, float) { return fill; }, line, w);
}
void Ink(Canvas& c, const Shape& s, Rgba fill, float w = 3.0f) { Ink(c, s, fill, Shade(fill, 0.4f), w); }
PaintFn Gold(float y0, float y1) { return LinearGradient({0, y0}, kGoldLight, {0, y1}, kGoldDark); }

std::vector<Vec> Rotated(std::vector<Vec> pts, float cx, float cy, float deg) {
    const float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    for (Vec& p : pts) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
    return pts;
}

std::vector<Vec> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

void Shadow(Canvas& c, const Shape& s) { Fill(c, Translate(s, 6, 8), WithAlpha(Hex(0x3A2A10), 0.25f), 6); }

void Key(Canvas& c) {
    const Shape bow = Subtract(Circle(58, 76, 34), Circle(58, 76, 15));
    const Shape shaft = Union(RoundRect(86, 68, 170, 84, 4),
                              Union(Rect(138, 80, 150, 108), Rect(156, 80, 166, 100)));
    Shadow(c, Union(bow, shaft));
    Ink(c, shaft, Gold(68, 108), kGoldLine);
    Ink(c, bow, Gold(42, 110), kGoldLine);
    Fill(c, Subtract(Circle(58, 76, 26), Circle(58, 76, 22)), WithAlpha(kGoldDark, 0.6f));
}

void Letter(Canvas& c) {
    const Shape env = RoundRect(26, 50, 166, 142, 6);
    Shadow(c, env);
    Ink(c, env, LinearGradient({0, 50}, Hex(0xFBF4E2), {0, 142}, Hex(0xE2D4B4)), Hex(0x6A5A3A));
    Fill(c, Stroke({{28, 54}, {96, 104}, {164, 54}}, 2.5f), Hex(0x9A8660));
    Fill(c, Stroke({{28, 140}, {80, 96}}, 1.8f), Hex(0xB8A680));
    Fill(c, Stroke({{164, 140}, {112, 96}}, 1.8f), Hex(0xB8A680));
    Ink(c, Circle(96, 104, 16), RadialGradient({90, 98}, 20, Hex(0xE0404A), Hex(0x8A1A22)), Hex(0x4A0A10));
    Fill(c, Subtract(Circle(96, 104, 9), Circle(96, 104, 6)), Hex(0xB02A34));
}

void PocketWatch(Canvas& c) {
    Fill(c, Stroke(std::vector<Vec>{{96, 34}, {70, 20}, {46, 24}, {34, 44}}, 3), kGoldDark);
    Ink(c, RoundRect(86, 30, 106, 46, 4), Gold(30, 46), kGoldLine);
    Shadow(c, Circle(96, 104, 56));
    Ink(c, Circle(96, 104, 56), Gold(48, 160), kGoldLine);
    Fill(c, Circle(96, 104, 46), RadialGradient({86, 92}, 60, Hex(0xFFFDF4), Hex(0xE8DEC4)));
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6, r0 = i % 3 ? 38.0f : 34.0f;
        Fill(c, Capsule({96 + r0 * std::cos(a), 104 + r0 * std::sin(a)}, {96 + 42 * std::cos(a), 104 + 42 * std::sin(a)}, i % 3 ? 1.2f : 2.2f), Hex(0x3A3020));
    }
    Fill(c, Capsule({96, 104}, {96 - 14, 104 - 22}, 3), Hex(0x2A2018));
    Fill(c, Capsule({96, 104}, {96 + 32, 104 + 8}, 2), Hex(0x2A2018));
    Fill(c, Circle(96, 104, 5), kGoldDark);
}

void Photograph(Canvas& c) {
    const Shape card = Polygon(Rotated(Box(40, 34, 152, 160), 96, 97, -8));
    Shadow(c, card);
    Ink(c, card, Hex(0xFAFAF6), Hex(0x8A8A80));
    const Shape pic = Polygon(Rotated(Box(50, 44, 142, 128), 96, 97, -8));
    Fill(c, pic, LinearGradient({0, 40}, Hex(0x8AB8E0), {0, 130}, Hex(0xF0E0C0)));
    Fill(c, Intersect(pic, Polygon(Rotated({{50, 128}, {50, 100}, {80, 88}, {110, 104}, {142, 92}, {142, 128}}, 96, 97, -8))), Hex(0x5A8A5A));
    // Two people, side by side, in the old photo.
    for (float x : {84.0f, 108.0f}) {
        Fill(c, Intersect(pic, Circle(x - 4 + (x - 96) * 0.0f, 88 + (x - 96) * 0.14f, 8)), Hex(0x3A2A2A));
        Fill(c, Intersect(pic, Ellipse(x - 2, 116 + (x - 96) * 0.14f, 12, 16)), Hex(0x4A3A4A));
    }
    Fill(c, Intersect(pic, Polygon(Rotated({{50, 44}, {142, 44}, {50, 128}}, 96, 97, -8))), WithAlpha(Hex(0xFFFFFF), 0.12f));
}

void Diary(Canvas& c) {
    const Shape book = RoundRect(46, 28, 150, 168, 8);
    Shadow(c, book);
    Ink(c, RoundRect(54, 32, 156, 164, 6), Hex(0xF2E8D2), Hex(0x7A6A4A));
    for (float y = 40; y < 160; y += 6) Fill(c, Rect(150, y, 156, y + 1.2f), Hex(0xC8B890));
    Ink(c, book, LinearGradient({46, 0}, Hex(0x8A2A30), {150, 0}, Hex(0x5A1418)), Hex(0x2A0A0C));
    Fill(c, Rect(46, 28, 62, 168), WithAlpha(Hex(0x2A0A0C), 0.35f));
    Ink(c, RoundRect(76, 56, 132, 84, 3), Hex(0xF0E0B8), Hex(0x6A4A20), 2);
    Fill(c, Capsule({88, 66}, {120, 66}, 1.4f), Hex(0x8A6A40));
    Fill(c, Capsule({88, 74}, {112, 74}, 1.4f), Hex(0x8A6A40));
    Ink(c, Rect(136, 100, 162, 116), Gold(100, 116), kGoldLine, 2);
}

void Ribbon(Canvas& c) {
    const Rgba red = Hex(0xE0405A);
    const PaintFn silk = LinearGradient({0, 50}, Hex(0xF47088), {0, 150}, Hex(0xA0203A));
    Shadow(c, Union(Ellipse(60, 84, 38, 26, -20), Ellipse(132, 84, 38, 26, 20)));
    Ink(c, Polygon({{90, 96}, {60, 168}, {78, 160}, {88, 172}, {100, 100}}), silk, Shade(red, 0.35f));
    Ink(c, Polygon({{102, 96}, {132, 168}, {114, 160}, {104, 172}, {92, 100}}), silk, Shade(red, 0.35f));
    Ink(c, Ellipse(60, 84, 38, 26, -20), silk, Shade(red, 0.35f));
    Ink(c, Ellipse(132, 84, 38, 26, 20), silk, Shade(red, 0.35f));
    Fill(c, Ellipse(62, 86, 20, 10, -20), WithAlpha(Hex(0x7A1020), 0.5f));
    Fill(c, Ellipse(130, 86, 20, 10, 20), WithAlpha(Hex(0x7A1020), 0.5f));
    Ink(c, RoundRect(84, 72, 108, 100, 8), silk, Shade(red, 0.35f));
}

void MedicineBottle(Canvas& c) {
    const Shape body = Union(RoundRect(58, 70, 134, 168, 14), Rect(80, 48, 112, 76));
    Shadow(c, body);
    Ink(c, body, LinearGradient({58, 0}, Hex(0xA8642A), {134, 0}, Hex(0x5A2A0A)), Hex(0x2A1004));
    Ink(c, RoundRect(74, 26, 118, 52, 4), LinearGradient({0, 26}, Hex(0xFAFAFA), {0, 52}, Hex(0xB8B8B8)), Hex(0x4A4A4A));
    for (float x = 78; x < 116; x += 6) Fill(c, Rect(x, 28, x + 2, 50), Hex(0xC8C8C8));
    Ink(c, Rect(64, 96, 128, 146), Hex(0xFAF6EA), Hex(0x6A5A3A), 2);
    Fill(c, Rect(91, 104, 101, 138), Hex(0xD8303A));
    Fill(c, Rect(79, 116, 113, 126), Hex(0xD8303A));
    Fill(c, Capsule({68, 80}, {68, 156}, 3), WithAlpha(Hex(0xFFFFFF), 0.35f));
}

void Ring(Canvas& c) {
    const Shape band = Subtract(Ellipse(96, 118, 50, 40), Ellipse(96, 120, 38, 28));
    Shadow(c, band);
    Ink(c, band, Gold(78, 160), kGoldLine);
    Ink(c, RoundRect(80, 70, 112, 86, 3), Gold(70, 86), kGoldLine, 2);
    const Shape gem = Polygon({{96, 88}, {72, 62}, {80, 44}, {112, 44}, {120, 62}});
    Ink(c, gem, LinearGradient({72, 44}, Hex(0xB8E0FF), {120, 88}, Hex(0x3A62C8)), Hex(0x1A2A5A), 2.5f);
    Fill(c, Stroke({{72, 62}, {120, 62}}, 1.5f), WithAlpha(Hex(0xFFFFFF), 0.6f));
    Fill(c, Stroke({{88, 44}, {84, 62}, {96, 88}, {108, 62}, {104, 44}}, 1.5f), WithAlpha(Hex(0xFFFFFF), 0.5f));
    Fill(c, Circle(86, 52, 4), Hex(0xFFFFFF));
}

void Teacup(Canvas& c) {
    Shadow(c, Ellipse(96, 150, 72, 18));
    Ink(c, Ellipse(96, 150, 72, 18), LinearGradient({0, 132}, Hex(0xFFFFFF), {0, 168}, Hex(0xC8D0DC)), Hex(0x5A6A7A));
    Ink(c, Subtract(Ellipse(150, 106, 22, 20), Ellipse(150, 106, 12, 11)), Hex(0xF2F4F8), 3);
    const Shape cup = Polygon(Path({40, 80}).LineTo({152, 80}).CubicTo({152, 130}, {130, 152}, {96, 152})
                                  .CubicTo({62, 152}, {40, 130}, {40, 80}).points());
    Ink(c, cup, LinearGradient({40, 0}, Hex(0xFFFFFF), {152, 0}, Hex(0xC8D0DC)), Hex(0x5A6A7A));
    Fill(c, Intersect(cup, Rect(40, 104, 152, 112)), Hex(0x4A7AC0));
    Ink(c, Ellipse(96, 80, 56, 12), Hex(0xF4F6FA), 2);
    Fill(c, Ellipse(96, 82, 48, 8), LinearGradient({0, 74}, Hex(0xA85A2A), {0, 90}, Hex(0x6A3010)));
    for (float x : {80.0f, 100.0f, 118.0f})
        Fill(c, Stroke(Path({x, 64}).CubicTo({x - 10, 52}, {x + 10, 40}, {x, 26}).points(), 3), WithAlpha(Hex(0xFFFFFF), 0.75f));
}

void TornMemo(Canvas& c) {
    std::vector<Vec> paper = {{36, 36}, {156, 30}, {160, 96}};
    // The torn lower edge.
    for (int i = 0; i <= 12; ++i) paper.push_back({160 - i * 10.0f, 120 + ((i * 7) % 5) * 6.0f - (i % 2) * 10.0f});
    paper.push_back({32, 110});
    const Shape memo = Polygon(Rotated(paper, 96, 80, 6));
    Shadow(c, memo);
    Ink(c, memo, LinearGradient({0, 30}, Hex(0xFFFBE8), {0, 140}, Hex(0xEDE4C4)), Hex(0x8A7A50), 2);
    for (float y = 52; y < 130; y += 14) Fill(c, Intersect(memo, Rect(30, y, 170, y + 1.2f)), Hex(0x9AB8D8));
    // Hurried handwriting.
    Fill(c, Stroke(Rotated({{46, 56}, {54, 46}, {62, 58}, {70, 46}, {80, 58}, {92, 48}, {102, 56}, {112, 46}, {128, 54}}, 96, 80, 6), 2.4f), Hex(0x2A2A5A));
    Fill(c, Stroke(Rotated({{46, 84}, {58, 74}, {66, 86}, {78, 74}, {90, 84}, {104, 72}}, 96, 80, 6), 2.4f), Hex(0x2A2A5A));
    Fill(c, Stroke(Rotated({{116, 86}, {126, 74}, {134, 90}, {144, 76}}, 96, 80, 6), 2.4f), Hex(0xC02A2A));
}

void Flashlight(Canvas& c) {
    Fill(c, Polygon({{150, 84}, {192, 40}, {192, 152}, {150, 108}}), WithAlpha(Hex(0xFFF0A0), 0.35f), 8);
    const Shape body = RoundRect(24, 80, 120, 112, 8);
    const Shape head = Polygon({{116, 76}, {150, 64}, {150, 128}, {116, 116}});
    Shadow(c, Union(body, head));
    Ink(c, body, LinearGradient({0, 80}, Hex(0x5A6070), {0, 112}, Hex(0x1A1E28)), Hex(0x0A0C10));
    for (float x = 36; x < 90; x += 8) Fill(c, Rect(x, 82, x + 3, 110), WithAlpha(Hex(0x000000), 0.35f));
    Ink(c, head, LinearGradient({0, 64}, Hex(0xE8ECF2), {0, 128}, Hex(0x8A92A0)), Hex(0x3A3E48));
    Ink(c, RoundRect(146, 62, 158, 130, 4), Hex(0xFFF6C8), 2);
    Ink(c, RoundRect(92, 72, 108, 82, 3), Hex(0xD83A3A), 2);
}

void Phone(Canvas& c) {
    const Shape phone = RoundRect(56, 20, 136, 172, 16);
    Shadow(c, phone);
    Ink(c, phone, LinearGradient({56, 0}, Hex(0x3A3E4A), {136, 0}, Hex(0x1A1C24)), Hex(0x0A0A10));
    const Shape screen = RoundRect(64, 36, 128, 152, 5);
    Fill(c, screen, LinearGradient({64, 36}, Hex(0x4A8AE0), {128, 152}, Hex(0x1A2A6A)));
    for (int i = 0; i < 6; ++i)
        Fill(c, RoundRect(70 + (i % 3) * 20, 48 + (i / 3) * 22, 84 + (i % 3) * 20, 62 + (i / 3) * 22, 3),
             WithAlpha(Hex(0xFFFFFF), 0.55f));
    // A crack across the glass: the phone has been dropped.
    Fill(c, Intersect(screen, Stroke({{128, 92}, {104, 104}, {96, 96}, {74, 126}, {64, 130}}, 1.6f)), WithAlpha(Hex(0xFFFFFF), 0.9f));
    Fill(c, Intersect(screen, Stroke({{104, 104}, {112, 132}, {108, 152}}, 1.2f)), WithAlpha(Hex(0xFFFFFF), 0.8f));
    Fill(c, Circle(96, 28, 2.5f), Hex(0x6A7080));
    Fill(c, Capsule({84, 162}, {108, 162}, 2), Hex(0x8A90A0));
}

void QuestionMark(Canvas& c) {
    const Rgba ink = Hex(0x9098A8);
    Fill(c, Stroke(Path({66, 72}).CubicTo({66, 36}, {126, 36}, {126, 70}).CubicTo({126, 96}, {96, 96}, {96, 122}).points(), 18), ink);
    Fill(c, Circle(96, 148, 11), ink);
}

// Every card: a framed panel of parchment (or grey for the empty slot).
Canvas Card(Rgba light, Rgba dark, Rgba frame) {
    Canvas c(kSize, kSize);
    Fill(c, Rect(0, 0, kSize, kSize), frame);
    Fill(c, RoundRect(8, 8, kSize - 8, kSize - 8, 12), LinearGradient({0, 0}, light, {0, kSize}, dark));
    Fill(c, Subtract(RoundRect(14, 14, kSize - 14, kSize - 14, 9), RoundRect(17, 17, kSize - 17, kSize - 17, 7)),
         WithAlpha(frame, 0.45f));
    return c;
}

using ItemFn = void (*)(Canvas&);
const ItemFn kItems[12] = {Key,    Letter, PocketWatch, Photograph, Diary,   Ribbon,
                           MedicineBottle, Ring, Teacup, TornMemo, Flashlight, Phone};

}  // namespace

void AddItemJobs(Output& out, Jobs* jobs) {
    jobs->push_back([&out] {
        bool ok = true;
        for (int k = 0; k < 12; ++k) {
            Canvas c = Card(Hex(0xFBF5E6), Hex(0xE6D8B8), Hex(0x8A6A3A));
            kItems[k](c);
            ok = out.WritePicture("resource/img/item/item" + std::to_string(k) + ".png", c.Resized(96, 96)) && ok;
        }
        Canvas none = Card(Hex(0x5A6070), Hex(0x3A3E4A), Hex(0x2A2E38));
        QuestionMark(none);
        return out.WritePicture("resource/img/item/item_none.png", none.Resized(96, 96)) && ok;
    });
}

}  // namespace resgen

// The pictures of the message layer: the window the story is written in
// (text in black, so the window is light), the name plate (the name goes at
// +24, +16) and the four 72x24 buttons under the window.
#include <cmath>

#include "tools/resgen/label.h"
#include "tools/resgen/pictures.h"
#include "tools/resgen/shapes.h"

namespace resgen {

namespace {

Canvas MessageWindow() {
    Canvas c(608, 148);
    const Shape panel = RoundRect(2, 2, 606, 146, 14);
    Fill(c, Offset(panel, 1.5f), WithAlpha(Hex(0x1E2E50), 0.9f));
    Fill(c, panel, LinearGradient({0, 0}, Hex(0xFFFEF8, 0.9f), {0, 148}, Hex(0xEEF2F8, 0.9f)));
    const Shape inner = RoundRect(8, 8, 600, 140, 10);
    Fill(c, Subtract(inner, Offset(inner, -1.2f)), WithAlpha(Hex(0x8AA4C8), 0.8f));
    // Low waves along the foot of the window: a seaside story.
    for (int k = 0; k < 2; ++k) {
        std::vector<Vec> wave;
        for (int x = 12; x <= 596; x += 4)
            wave.push_back({static_cast<float>(x), 128 + k * 5 + 2.5f * std::sin(x * 0.07f + k * 1.7f)});
        Fill(c, Stroke(wave, 1.2f), WithAlpha(Hex(0x8AB8E0), 0.35f - k * 0.12f));
    }
    return c;
}

Canvas NamePlate() {
    Canvas c(160, 44);
    const Shape plate = RoundRect(2, 2, 158, 42, 10);
    Fill(c, Offset(plate, 1.5f), Hex(0x1E2E50));
    Fill(c, plate, LinearGradient({0, 2}, Hex(0xF4F8FF), {0, 42}, Hex(0xCADCF2)));
    Fill(c, RoundRect(8, 10, 13, 34, 2.5f), Hex(0xE0606A));
    return c;
}

Canvas BarButton(const Fonts& fonts, const char* label, bool* ok) {
    Canvas c(72, 24);
    const Shape pill = RoundRect(1.5f, 1.5f, 70.5f, 22.5f, 10.5f);
    Fill(c, Offset(pill, 1), Hex(0xDDE6F4));
    Fill(c, pill, LinearGradient({0, 1}, Hex(0x3E5E90), {0, 23}, Hex(0x1E3460)));
    LabelStyle style{Hex(0xFFFFFF), 1.0f, WithAlpha(Hex(0x000000), 0.5f), 1.0f, 1.0f};
    *ok = DrawLabelCentred(c, fonts.small, label, 36, 12, style) && *ok;
    return c;
}

}  // namespace

void AddSystemJobs(Output& out, const Fonts& fonts, Jobs* jobs) {
    jobs->push_back([&out, &fonts] {
        bool ok = out.WritePicture("resource/img/system/message.png", MessageWindow());
        ok = out.WritePicture("resource/img/system/name2.png", NamePlate()) && ok;
        const char* buttons[4][2] = {{"resource/img/system/button_item.png", "ITEM"},
                                     {"resource/img/system/button_load.png", "LOAD"},
                                     {"resource/img/system/button_save.png", "SAVE"},
                                     {"resource/img/system/button_skip.png", "SKIP"}};
        for (const auto& b : buttons) ok = out.WritePicture(b[0], BarButton(fonts, b[1], &ok)) && ok;
        return ok;
    });
}

}  // namespace resgen

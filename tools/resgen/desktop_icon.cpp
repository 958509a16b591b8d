// The desktop icon: the moon bell of 潮見荘の鈴 hanging under a crescent moon
// on a night-sea card, 256x256 with a transparent margin round the card (a
// menu draws it on any background).
#include "tools/resgen/pictures.h"
#include "tools/resgen/shapes.h"

namespace resgen {

namespace {

constexpr int kSize = 256;

Canvas DrawIcon() {
    Canvas c(kSize, kSize);
    c.Fill(Rgba{0, 0, 0, 0});
    const Shape card = RoundRect(16, 16, 240, 240, 44);
    Fill(c, card, LinearGradient({0, 16}, Hex(0x1B2450), {0, 240}, Hex(0x0E5A6E)));
    // The sea at the foot of the card, and the moon's path on it.
    Fill(c, Intersect(card, Rect(16, 196, 240, 240)), Hex(0x0A3D52));
    Fill(c, Rect(108, 204, 148, 208), Hex(0xF6DA86, 0.6f), 1.5f);
    Fill(c, Rect(116, 216, 140, 219), Hex(0xF6DA86, 0.45f), 1.5f);
    // A crescent: a disc with a disc taken out of it.
    Fill(c, Subtract(Circle(176, 66, 26), Circle(190, 56, 23)), Hex(0xFFF2C4), 1.0f);
    // The bell on its cord, outlined like the item in the game.
    Fill(c, Rect(126, 36, 130, 84), Hex(0xC0392B));
    const Shape bell = Union(Circle(128, 132, 50), Rect(78, 132, 178, 170));
    const Shape body = Subtract(Union(bell, RoundRect(70, 160, 186, 178, 8)), Rect(60, 178, 200, 200));
    Fill(c, Offset(body, 4), Hex(0x5A3A10));
    Fill(c, body, LinearGradient({0, 82}, Hex(0xF6DA86), {0, 178}, Hex(0xA8782A)));
    Fill(c, Rect(78, 152, 178, 158), Hex(0x5A3A10, 0.5f));
    Fill(c, Ellipse(108, 112, 12, 20, -20), Hex(0xFFFFFF, 0.45f), 2.0f);
    Fill(c, Offset(Circle(128, 186, 11), 3), Hex(0x5A3A10));
    Fill(c, Circle(128, 186, 11), Hex(0xC9962F));
    return c;
}

}  // namespace

void AddIconJobs(Output& out, Jobs* jobs) {
    jobs->push_back([&out] { return out.WritePicture("icon/kelm.png", DrawIcon()); });
}

}  // namespace resgen

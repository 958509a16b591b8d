// The desktop icon: the moon bell of 潮見荘の鈴 hanging under a crescent moon
// on a night-sea card, 256x256 (and smaller) with a transparent margin round the card (a
// menu draws it on any background).
#include "tools/resgen/pictures.h"
#include "tools/resgen/shapes.h"

#include <string>

namespace resgen {

namespace {

// The sizes Windows asks an icon for: the title bar and the taskbar (16, 32),
// Explorer's icons (48) and its large views (256).
constexpr int kSizes[] = {256, 48, 32, 16};

// Drawn at each size from the same shapes, each scaled to it, so a small
// icon is a sharp picture of its own rather than a large one shrunk. Below
// 48 pixels the moon's path on the sea, the band and the shine are less than
// a pixel: they are left out, and the cord is kept a pixel wide.
Canvas DrawIcon(int size) {
    const float k = static_cast<float>(size) / 256;
    auto at = [k](float v) { return v * k; };
    const bool small = size < 48;
    Canvas c(size, size);
    c.Fill(Rgba{0, 0, 0, 0});
    const Shape card = RoundRect(at(16), at(16), at(240), at(240), at(44));
    Fill(c, card, LinearGradient({0, at(16)}, Hex(0x1B2450), {0, at(240)}, Hex(0x0E5A6E)));
    // The sea at the foot of the card, and the moon's path on it.
    Fill(c, Intersect(card, Rect(at(16), at(196), at(240), at(240))), Hex(0x0A3D52));
    if (!small) {
        Fill(c, Rect(at(108), at(204), at(148), at(208)), Hex(0xF6DA86, 0.6f), at(1.5f));
        Fill(c, Rect(at(116), at(216), at(140), at(219)), Hex(0xF6DA86, 0.45f), at(1.5f));
    }
    // A crescent: a disc with a disc taken out of it.
    Fill(c, Subtract(Circle(at(176), at(66), at(26)), Circle(at(190), at(56), at(23))), Hex(0xFFF2C4), at(1.0f));
    // The bell on its cord, outlined like the item in the game.
    const float cord = small ? 0.5f : at(2);
    Fill(c, Rect(at(128) - cord, at(36), at(128) + cord, at(84)), Hex(0xC0392B));
    const Shape bell = Union(Circle(at(128), at(132), at(50)), Rect(at(78), at(132), at(178), at(170)));
    const Shape body = Subtract(Union(bell, RoundRect(at(70), at(160), at(186), at(178), at(8))),
                                Rect(at(60), at(178), at(200), at(200)));
    Fill(c, Offset(body, at(4)), Hex(0x5A3A10));
    Fill(c, body, LinearGradient({0, at(82)}, Hex(0xF6DA86), {0, at(178)}, Hex(0xA8782A)));
    if (!small) {
        Fill(c, Rect(at(78), at(152), at(178), at(158)), Hex(0x5A3A10, 0.5f));
        Fill(c, Ellipse(at(108), at(112), at(12), at(20), -20), Hex(0xFFFFFF, 0.45f), at(2.0f));
    }
    Fill(c, Offset(Circle(at(128), at(186), at(11)), at(3)), Hex(0x5A3A10));
    Fill(c, Circle(at(128), at(186), at(11)), Hex(0xC9962F));
    return c;
}

}  // namespace

// kelm.png is the large one, which the desktops' menus take; kelm-N.png the
// smaller ones the Windows icon holds beside it.
void AddIconJobs(Output& out, Jobs* jobs) {
    for (const int size : kSizes) {
        const std::string name = size == 256 ? "icon/kelm.png" : "icon/kelm-" + std::to_string(size) + ".png";
        jobs->push_back([&out, name, size] { return out.WritePicture(name, DrawIcon(size)); });
    }
}

}  // namespace resgen

// The cast: who looks like what, the sprite sheets with one expression per
// frame, and the 96x96 face cards of the character choice.
#include <cstdio>
#include <string>

#include "tools/resgen/figure.h"
#include "tools/resgen/pictures.h"

namespace resgen {

namespace {

constexpr int kFrameW = 396, kFrameH = 600;

// clang-format off
// hair, outfit, hair colour, eyes, skin, main cloth, second cloth, accent,
// shoulder half-width, eye height, glasses
// 茜: a schoolgirl on her summer visit, in her sailor uniform.
const Look kAko   = {HairStyle::Bob, Outfit::Sailor, Hex(0x8C3F26), Hex(0xB5651D), Hex(0xFFE6D6),
                     Hex(0x23305A), Hex(0xF7F7FA), Hex(0xD8333F), 98, 21, false, Hat::None};
// 文, who keeps the inn: long black hair, a lavender cardigan...
const Look kOnee  = {HairStyle::Long, Outfit::Cardigan, Hex(0x2B2236), Hex(0x7A4FA8), Hex(0xFCE4D8),
                     Hex(0xA58CC4), Hex(0xFAF6F0), Hex(0x7A3B8C), 104, 19, false, Hat::None};
// ...and in the evening her festival yukata, the hair put up.
const Look kOneeY = {HairStyle::Bun, Outfit::Yukata, Hex(0x2B2236), Hex(0x7A4FA8), Hex(0xFCE4D8),
                     Hex(0x2C3A78), Hex(0xF6B8D0), Hex(0xD8463C), 104, 19, false, Hat::None};
// 空, the painter staying at the inn: smock, beret, blue on everything.
const Look kBko   = {HairStyle::TwinTails, Outfit::Smock, Hex(0xF0CF68), Hex(0x3B8FD8), Hex(0xFFE8DA),
                     Hex(0xF2ECDC), Hex(0xFFFFFF), Hex(0x8A2438), 96, 22, false, Hat::Beret};
// 悟: 茜's friend, glasses, shirt and vest.
const Look kJoshu = {HairStyle::Short, Outfit::Vest, Hex(0x3A4258), Hex(0x4E6A8A), Hex(0xF8E0CE),
                     Hex(0x3A4A6A), Hex(0xF6F8FA), Hex(0x8A2A38), 112, 15, true, Hat::None};
// 渚: the local girl working the festival, in a happi; her red ribbon
// matters to the story.
const Look kCko   = {HairStyle::Ponytail, Outfit::Happi, Hex(0x3F8A5A), Hex(0x2E8A4E), Hex(0xFFE6D6),
                     Hex(0x1F6E8C), Hex(0xF7F7FA), Hex(0xD8202E), 100, 20, false, Hat::None};
// 朧: the hooded fortune-teller on the beach.
const Look kDko   = {HairStyle::Hood, Outfit::Cloak, Hex(0x222222), Hex(0xFF4D4D), Hex(0xC9B4AA),
                     Hex(0x4A4058), Hex(0x2A2436), Hex(0xC9A45C), 118, 18, false, Hat::None};
// clang-format on

struct Sheet {
    const char* file;
    const Look* look;
    int frames, perRow, rows;
    bool hooded;
};

const Sheet kSheets[] = {
    {"resource/img/character/ako.png", &kAko, 17, 6, 3, false},
    {"resource/img/character/onee.png", &kOnee, 17, 6, 3, false},
    {"resource/img/character/oneey.png", &kOneeY, 5, 5, 1, false},
    {"resource/img/character/bko.png", &kBko, 17, 6, 3, false},
    {"resource/img/character/joshu.png", &kJoshu, 27, 7, 4, false},
    {"resource/img/character/cko.png", &kCko, 12, 4, 3, false},
    {"resource/img/character/dko.png", &kDko, 1, 1, 1, true},
};

struct FaceCard {
    const char* file;
    const Look* look;
    uint32_t backdrop;
};

const FaceCard kFaceCards[] = {
    {"resource/img/character/ako_f.png", &kAko, 0xF6D5C8},
    {"resource/img/character/bko_f.png", &kBko, 0xCFE6F6},
    {"resource/img/character/ane_f.png", &kOnee, 0xE3D8F0},
    {"resource/img/character/joshu_f.png", &kJoshu, 0xD8E2EA},
};

Canvas DrawFrame(const FigureLayers& layers, const Look& look, const Expression& e) {
    Canvas frame = layers.below;
    DrawFaceFeatures(frame, look, e);
    frame.Draw(layers.above, 0, 0);
    DrawFaceMarks(frame, look, e);
    return frame;
}

bool MakeSheet(Output& out, const Sheet& s) {
    const FigureLayers layers = DrawFigureLayers(*s.look);
    Canvas sheet(s.perRow * kFrameW, s.rows * kFrameH);
    for (int k = 0; k < s.frames; ++k) {
        const Expression& e = s.hooded ? kHoodedExpression : kExpressions[k];
        sheet.Draw(DrawFrame(layers, *s.look, e), (k % s.perRow) * kFrameW, (k / s.perRow) * kFrameH);
    }
    return out.WritePicture(s.file, sheet);
}

bool MakeFaceCard(Output& out, const FaceCard& f) {
    const FigureLayers layers = DrawFigureLayers(*f.look);
    const Canvas portrait = DrawFrame(layers, *f.look, kExpressions[1]).Crop(76, 40, 244, 244).Resized(96, 96);
    Canvas card(96, 96);
    const Shape frame = RoundRect(1, 1, 95, 95, 12);
    Fill(card, frame, LinearGradient({0, 0}, Shade(Hex(f.backdrop), 1.08f), {0, 96}, Shade(Hex(f.backdrop), 0.86f)));
    card.Draw(portrait, 0, 0);
    Mask(card, frame);
    Fill(card, Subtract(frame, Offset(frame, -2.5f)), Shade(Hex(f.backdrop), 0.45f));
    return out.WritePicture(f.file, card);
}

}  // namespace

void AddCharacterJobs(Output& out, Jobs* jobs) {
    for (const Sheet& s : kSheets) jobs->push_back([&out, &s] { return MakeSheet(out, s); });
    for (const FaceCard& f : kFaceCards) jobs->push_back([&out, &f] { return MakeFaceCard(out, f); });
}

}  // namespace resgen

#include "scene/s_load.h"

#include <cstdio>
#include <cstring>

#include "app/shell.h"
#include "game/guards.h"
#include "platform/platform.h"
#include "save/save_slots.h"

int32_t LoadScroll;
int32_t LoadItemIcons[LoadIconCount];

namespace {

// Half-open click areas; the boxes are drawn over exactly these.
struct Area {
    int x1, y1, x2, y2;
    bool Holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};
constexpr Area kPanel = {32, 32, 608, 448};
constexpr Area kUpArrow = {544, 88, 576, 120};
constexpr Area kDownArrow = {544, 386, 576, 418};
constexpr int kRows = 3;
constexpr Area kRowAreas[kRows] = {
    {64, 88, 512, 178},
    {64, 208, 512, 298},
    {64, 328, 512, 418},
};

constexpr int kIcon = 32;

// A slot the menu offers: used, and resuming at a line of the story. A damaged
// save file's slot shows as empty rather than as a row a click ignores.
bool Offered(int32_t slot) { return SlotIsLoadable(slot); }

void FillBox(const Area& a, int r, int g, int b) {
    platform::DrawBox(a.x1, a.y1, a.x2, a.y2, platform::MakeColour(r, g, b), true);
}

}  // namespace

void S_Load::Initialize() {
    LoadScroll = 0;
    if (ReadSaveFile() != 0) platform::DebugPrint("No Data...");
    for (int i = 0; i < LoadIconCount; ++i) {
        char path[48];
        std::snprintf(path, sizeof path, "resource/img/item/item%d.png", i);
        LoadItemIcons[i] = platform::LoadPicture(path);
    }
}

void S_Load::Finalize() {
    BaseScene::Finalize();
    for (int32_t& icon : LoadItemIcons) {
        platform::ReleasePicture(icon);
        icon = -1;
    }
}

// The arrows and rows do not overlap, so one click does one thing. A right
// click is asked for last, so with a left click in the same frame the title
// wins.
void S_Load::Update() {
    const int x = InputState.MouseX, y = InputState.MouseY;
    if (InputState.MouseLeftFrames == 1) {
        if (kUpArrow.Holds(x, y) && LoadScroll > 0) LoadScroll -= 1;
        if (kDownArrow.Holds(x, y) && LoadScroll < LoadScrollMax) LoadScroll += 1;
        for (int r = 0; r < kRows; ++r) {
            const int32_t s = LoadScroll + r;
            if (kRowAreas[r].Holds(x, y) && Offered(s)) {
                LoadRequestSlot = s;
                mSceneChanger->ChangeScene(SceneId::Game);
            }
        }
    }
    if (InputState.MouseRightFrames == 1) mSceneChanger->ChangeScene(SceneId::Title);
}

void S_Load::Draw() {
    platform::DrawPicture(0, 0, TitleBackground, false);
    platform::SetBlendMode(platform::Blend::Alpha, 204);
    FillBox(kPanel, 255, 255, 255);
    platform::SetBlendMode(platform::Blend::None, 255);

    FillBox(kUpArrow, 200, 4, 88);
    FillBox(kDownArrow, 200, 4, 88);
    for (const Area& row : kRowAreas) FillBox(row, 200, 4, 88);

    // Numbered from 1 here, unlike the in-game panels.
    for (int r = 0; r < kRows; ++r) {
        const int32_t s = LoadScroll + r;
        if (!Offered(s)) continue;
        platform::DrawFormatText(96, 112 + 120 * r, platform::MakeColour(255, 255, 255), MainFont,
                                 "NO%d", s + 1);
        for (int k = 0; k < LoadIconCount; ++k) {
            if (SaveSlots[s].items[k] != 1) continue;
            const int x = 96 + kIcon * k, top = 146 + 120 * r;
            platform::DrawPictureScaled(x, top, x + kIcon, top + kIcon, LoadItemIcons[k], true);
        }
    }
}

void ResetLoadScene() {
    LoadScroll = 0;
    std::memset(LoadItemIcons, 0, sizeof LoadItemIcons);
}

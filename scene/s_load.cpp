#include "scene/s_load.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "save/save_slots.h"
#include "scene/mouse_input.h"
#include "scene/shared_pictures.h"
#include "scene/slot_rows.h"
#include "story/line_table.h"

int32_t LoadScroll;
int32_t LoadItemIcons[LoadIconCount];
int32_t LoadRequestSlot = -1;

namespace {

constexpr Rect kPanel = {32, 32, 608, 448};

// A slot the menu offers: used, and resuming at a line of the story. A damaged
// save file's slot shows as empty rather than as a row a click ignores.
bool Offered(int32_t slot) { return SlotIsLoadable(slot, LineTableSize); }

void FillBox(const Rect& a, int r, int g, int b) {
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
    if (LeftClicked()) {
        if (MouseIn(kLoadMenuRows.upArrow) && LoadScroll > 0) LoadScroll -= 1;
        if (MouseIn(kLoadMenuRows.downArrow) && LoadScroll < LoadScrollMax) LoadScroll += 1;
        const int r = SlotRowAt(kLoadMenuRows, InputState.MouseX, InputState.MouseY);
        if (r != -1 && Offered(LoadScroll + r)) {
            LoadRequestSlot = LoadScroll + r;
            mSceneChanger->ChangeScene(SceneId::Game);
        }
    }
    if (RightClicked()) mSceneChanger->ChangeScene(SceneId::Title);
}

void S_Load::Draw() {
    platform::DrawPicture(0, 0, TitleBackground, false);
    platform::SetBlendMode(platform::Blend::Alpha, 204);
    FillBox(kPanel, 255, 255, 255);
    platform::SetBlendMode(platform::Blend::None, 255);

    FillBox(kLoadMenuRows.upArrow, 200, 4, 88);
    FillBox(kLoadMenuRows.downArrow, 200, 4, 88);
    for (int r = 0; r < kSlotRowCount; ++r) FillBox(SlotRow(kLoadMenuRows, r), 200, 4, 88);

    // Numbered from 1 here, unlike the in-game panels.
    for (int r = 0; r < kSlotRowCount; ++r) {
        const int32_t s = LoadScroll + r;
        if (!Offered(s)) continue;
        platform::DrawFormatText(kSlotLabelX, SlotLabelY(kLoadMenuRows, r),
                                 platform::MakeColour(255, 255, 255), MainFont, "NO%d", s + 1);
        for (int k = 0; k < LoadIconCount; ++k) {
            if (SaveSlots[s].items[k] != 1) continue;
            const Rect icon = SlotIcon(SlotRow(kLoadMenuRows, r), k);
            platform::DrawPictureScaled(icon.x1, icon.y1, icon.x2, icon.y2, LoadItemIcons[k], true);
        }
    }
}

void ResetLoadScene() {
    LoadScroll = 0;
    LoadRequestSlot = -1;
    std::memset(LoadItemIcons, 0, sizeof LoadItemIcons);
}

// What lies over the story in the panel modes and on a grid choice: the item
// list, the choice grids, the load and save panels and the backlog page.
#include "game/draw_panels.h"

#include "game/game_state.h"
#include "game/progression.h"
#include "game/screen_areas.h"
#include "game/story_text.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"

namespace {

constexpr int kWhite = 255;

// A white sheet over the stage, thin enough for the scene to show through.
void TranslucentSheet(int opacity, int x1, int y1, int x2, int y2) {
    platform::SetBlendMode(platform::Blend::Alpha, opacity);
    platform::DrawBox(x1, y1, x2, y2, platform::MakeColour(kWhite, kWhite, kWhite), true);
}

constexpr int kDimmedCell = 128;
constexpr int kOneRowMax = 4;

// An item not held shows the placeholder.
int32_t ItemPicture(int i) { return ItemTable[i].owned != 0 ? ItemTable[i].icon : ItemNoneImage; }

// "バックログ"
constexpr char kBacklogHeading[] = "\x83o\x83" "b\x83N\x83\x8D\x83O";

}  // namespace

void DrawItemPanel() {
    TranslucentSheet(192, 32, 0, 608, 320);
    platform::SetBlendMode(platform::Blend::Alpha, 255);
    for (int i = 0; i < ItemCount; ++i) {
        const Rect cell = GridCell(ItemCount, i);
        platform::DrawPicture(cell.x1, cell.y1, ItemPicture(i), true);
    }
    const int32_t h = HoveredItem;
    if (h < 0 || h >= ItemCount || ItemTable[h].owned == 0) return;
    const ItemRecord& item = ItemTable[h];
    DrawStoryText(48, 342, item.name, sizeof item.name, 0, 0, 0);
    DrawStoryText(48, 374, item.description1, sizeof item.description1, 0, 0, 0);
    DrawStoryText(48, 406, item.description2, sizeof item.description2, 0, 0, 0);
}

void DrawChoiceGrid(int count, int kind) {
    // Three rows of cells need the stage from the very top.
    const bool tall = count > 8;
    TranslucentSheet(192, 32, tall ? 0 : 32, 608, tall ? 320 : 312);
    platform::SetBlendMode(platform::Blend::Alpha, 255);
    if (count > kGridMaxCells) return;

    const int32_t hovered = HitGridCell(count);
    for (int i = 0; i < count; ++i) {
        const Rect cell = GridCell(count, i);
        const int x = cell.x1, y = cell.y1;
        const int b = i == hovered ? 255 : kDimmedCell;
        platform::SetBrightness(b, b, b);
        if (kind == CharacterChoice) {
            // Twelve cells, eleven characters: the last cell stays empty.
            if (i < CharacterCount) platform::DrawPicture(x, y, CharacterTable[i].face, true);
        } else if (kind >= ItemChoice) {
            // The one-row grid draws the placeholder opaque, its transparent
            // pixels and all, as the game has always shown it.
            const bool heldOrWide = ItemTable[i].owned != 0 || count > kOneRowMax;
            platform::DrawPicture(x, y, ItemPicture(i), heldOrWide);
        }
    }
    platform::SetBrightness(255, 255, 255);
}

void DrawSlotPanel() {
    TranslucentSheet(127, 32, 32, 608, 320);
    platform::SetBlendMode(platform::Blend::None, 255);

    // The arrows differ in green (43 up, 4 down), as they always have.
    const platform::Colour rowColour = platform::MakeColour(200, 43, 88);
    const Rect& up = kSlotPanelRows.upArrow;
    const Rect& down = kSlotPanelRows.downArrow;
    platform::DrawBox(up.x1, up.y1, up.x2, up.y2, rowColour, true);
    platform::DrawBox(down.x1, down.y1, down.x2, down.y2, platform::MakeColour(200, 4, 88), true);

    for (int r = 0; r < kSlotRowCount; ++r) {
        const int32_t s = PanelScroll + r;
        const Rect row = SlotRow(kSlotPanelRows, r);
        platform::DrawBox(row.x1, row.y1, row.x2, row.y2, rowColour, true);
        platform::DrawFormatTextDefault(kSlotLabelX, SlotLabelY(kSlotPanelRows, r),
                                        platform::MakeColour(kWhite, kWhite, kWhite), "NO.%d", s);
        if (s < 0 || s >= SaveSlotCount || SaveSlots[s].used != 1) continue;
        for (int k = 0; k < ItemCount; ++k) {
            if (SaveSlots[s].items[k] != 1) continue;
            const Rect icon = SlotIcon(row, k);
            platform::DrawPictureScaled(icon.x1, icon.y1, icon.x2, icon.y2, ItemTable[k].icon, true);
        }
    }
}

void DrawBacklog() {
    platform::DrawBox(32, 32, 608, 400, platform::MakeColour(kWhite, kWhite, kWhite), true);
    DrawStoryText(64, 64, kBacklogHeading, sizeof kBacklogHeading, 32, 32, 32);
}

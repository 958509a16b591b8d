#include "game/panels.h"

#include "game/game_state.h"
#include "game/progression.h"
#include "game/screen_areas.h"
#include "save/save_slots.h"
#include "scene/mouse_input.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

// The load and save panels share PanelScroll, so one reopens where the
// other was left.
void ScrollPanel() {
    if (LeftClickedIn(kSlotPanelRows.upArrow) && PanelScroll > 0) PanelScroll -= 1;
    if (LeftClickedIn(kSlotPanelRows.downArrow) && PanelScroll < kSlotScrollMax) PanelScroll += 1;
}

// The slot of the row clicked in, or -1.
int32_t ClickedSlot() {
    if (!LeftClicked()) return -1;
    const int row = SlotRowAt(kSlotPanelRows, InputState.MouseX, InputState.MouseY);
    if (row == -1) return -1;
    const int32_t s = PanelScroll + row;
    return s >= 0 && s < SaveSlotCount ? s : -1;
}

// The slot's line is entered by the next Update like any new line: its music
// and effects start, and its item and flag effects run again on top of the
// restored items and flags.
void LoadSlot(const SaveSlot& slot) {
    for (int i = 0; i < ItemCount; ++i) ItemTable[i].owned = slot.items[i];
    for (int i = 0; i < StoryFlagCount; ++i) StoryFlags[i] = slot.flags[i];
    PendingLine = slot.line;
    BeginLine();
}

// The slot's reserved int is left as it was.
void StoreSlot(SaveSlot& slot) {
    slot.used = 1;
    slot.line = CurrentLine;
    for (int i = 0; i < ItemCount; ++i) slot.items[i] = ItemTable[i].owned;
    for (int i = 0; i < StoryFlagCount; ++i) slot.flags[i] = StoryFlags[i];
}

}  // namespace

// An item not held is never hovered: its cell shows the placeholder and
// nothing describes it.
void UpdateItemList(int32_t& newMode) {
    const int32_t cell = HitGridCell(ItemCount);
    HoveredItem = cell != -1 && ItemTable[cell].owned != 0 ? cell : -1;
    if (LeftClickedIn(kItemButtonArea)) newMode = ReadingMode;
}

// Empty slots, and slots whose line is not in the story (a damaged save
// file), do nothing when clicked. The arrows come last, so the click that
// loads was measured against the rows as they were shown.
void UpdateLoadPanel(int32_t& newMode) {
    if (LeftClickedIn(kLoadButtonArea)) newMode = ReadingMode;
    const int32_t s = ClickedSlot();
    if (s != -1 && SlotIsLoadable(s, LineTableSize)) {
        newMode = ReadingMode;
        LoadSlot(SaveSlots[s]);
    }
    ScrollPanel();
}

// A save goes to disk in the frame of the click, all eight slots at once,
// and the panel stays open to show it. A save that cannot be written is said
// in the debug text, and its slot goes back to what it held, which is what
// the file holds: every read and every save that works takes all eight
// slots, so a slot that looked saved is on disk.
void UpdateSavePanel(int32_t& newMode) {
    if (LeftClickedIn(kSaveButtonArea)) newMode = ReadingMode;
    const int32_t s = ClickedSlot();
    if (s != -1) {
        const SaveSlot kept = SaveSlots[s];
        StoreSlot(SaveSlots[s]);
        if (WriteSaveFile() != 0) SaveSlots[s] = kept;
    }
    ScrollPanel();
}

void UpdateBacklog(int32_t& newMode) {
    if (LeftClicked()) newMode = ReadingMode;
}

// The modes of the game scene: how the Reading mode opens the hidden mode and
// the panels, how each is closed, and what the panels do inside.
#include <string>
#include <vector>

#include "game/game_state.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_fixture.h"

namespace {

// Feeds scripted mouse frames to a running game scene and compares the resulting mode, hovered
// item, scroll offset and save slots with what is expected. Table-driven tests cover the short
// click sequences, while the slot tests follow saving and loading through to the globals and the
// file on disk. A press is usually followed by a frame at the same point with the buttons up, so
// that the next press counts as a new click. Items and flags are set after the first frame,
// because starting a new game clears them.
constexpr Mouse kItemButton = {350, 460, true};
constexpr Mouse kLoadButton = {420, 460, true};
constexpr Mouse kSaveButton = {500, 460, true};
constexpr Mouse kSkipButton = {560, 460, true};

// Mouse is filled in the order x, y, left, right, wheel, and what is left out stays up or zero;
// {m.x, m.y} is therefore a pointer with nothing pressed.
Mouse Left(int x, int y) { return {x, y, true}; }
Mouse Right(int x, int y) { return {x, y, false, true}; }
// The fixed point lies away from the button bar. Positive notches turn the wheel away from the
// player and negative ones towards the player.
Mouse Wheel(int notches) { return {300, 200, false, false, notches}; }

struct ModeCase {
    const char* name;
    std::vector<Mouse> frames;  // each followed by a frame with the buttons up
    // GameMode after the last frame; the modes passed through on the way are not checked.
    int32_t mode;
};

// Several cases pin down edges and priority. In the bar, x 391 still belongs to the item button
// and 392 to the load button, while y 472 is already below it. When inputs arrive in one frame, a
// bar button wins over the wheel, and the wheel wins over the right button.
const ModeCase kModeCases[] = {
    {"ItemButtonOpensItemList", {kItemButton}, ItemListMode},
    {"LoadButtonOpensLoadPanel", {kLoadButton}, LoadPanelMode},
    {"SaveButtonOpensSavePanel", {kSaveButton}, SavePanelMode},
    {"SkipButtonDoesNothing", {kSkipButton}, ReadingMode},
    {"ItemButtonRightEdge", {Left(391, 471)}, ItemListMode},
    {"LoadButtonLeftEdge", {Left(392, 448)}, LoadPanelMode},
    {"BelowTheBar", {Left(350, 472)}, ReadingMode},
    {"WheelAwayOpensBacklog", {Wheel(1)}, BacklogMode},
    {"WheelTowardsOpensBacklog", {Wheel(-2)}, BacklogMode},
    {"RightClickHides", {Right(300, 200)}, HiddenMode},
    {"ButtonBeforeWheel", {{350, 460, true, false, 1}}, ItemListMode},
    {"WheelBeforeRightClick", {{300, 200, false, true, 1}}, BacklogMode},
    // Hidden: only the right button acts.
    {"HiddenIgnoresLeftClicks", {Right(0, 0), kItemButton, Left(300, 400)}, HiddenMode},
    {"HiddenIgnoresTheWheel", {Right(0, 0), Wheel(1)}, HiddenMode},
    {"RightClickShowsAgain", {Right(0, 0), Right(0, 0)}, ReadingMode},
    // Each panel is closed by the button that opened it.
    {"ItemListClosedByItemButton", {kItemButton, kItemButton}, ReadingMode},
    {"ItemListIgnoresLoadButton", {kItemButton, kLoadButton}, ItemListMode},
    {"ItemListIgnoresRightClickAndWheel", {kItemButton, Right(0, 0), Wheel(1)}, ItemListMode},
    {"LoadPanelClosedByLoadButton", {kLoadButton, kLoadButton}, ReadingMode},
    {"LoadPanelIgnoresItemAndSave", {kLoadButton, kItemButton, kSaveButton}, LoadPanelMode},
    {"SavePanelClosedBySaveButton", {kSaveButton, kSaveButton}, ReadingMode},
    {"SavePanelIgnoresLoadButton", {kSaveButton, kLoadButton}, SavePanelMode},
    {"BacklogClosedByAnyClick", {Wheel(1), Left(5, 5)}, ReadingMode},
    {"BacklogIgnoresRightClickAndWheel", {Wheel(1), Right(5, 5), Wheel(1)}, BacklogMode},
};

class ModeTest : public GameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, ModeAfterTheClicks) {
    const ModeCase& c = GetParam();
    story.lines = {LineFields{.rows = {"a line"}}, LineFields{}};
    Start();
    // No frame runs between Start and this loop, so the first input already acts in the frame that
    // starts the scene.
    for (const Mouse& m : c.frames) {
        Frame(m);
        // The up frame is what lets two presses of the item button open the list and then close
        // it.
        Frame({m.x, m.y});
    }
    EXPECT_EQ(GameMode, c.mode);
    EXPECT_EQ(CurrentLine, 0) << "no click here leaves the line";
}

INSTANTIATE_TEST_SUITE_P(Clicks, ModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, SaveButtonInTheBacklogOnlyCloses) {
    story.lines = {LineFields{.rows = {"a line"}}};
    Start();
    Frame(Wheel(1));
    // The wheel holds no button down, so no up frame is needed before this press. If the press
    // also reached the reading mode after closing the backlog, the mode would end as
    // SavePanelMode.
    Frame(kSaveButton);
    EXPECT_EQ(GameMode, ReadingMode);
    EXPECT_EQ(SaveSlots[0].used, 0);
    EXPECT_EQ(ReadFile("savedata.dat"), "<missing>");
}

struct HoverCase {
    const char* name;
    int x, y;
    // The item number, or -1 when the pointer is on no held item.
    int32_t hovered;
};

// Items 0 and 5 are held; cell 5 is [208, 304) x [112, 208).
const HoverCase kHoverCases[] = {
    {"ItemZero", 100, 20, 0},
    {"ItemFive", 250, 150, 5},
    {"ItemFiveCorner", 208, 112, 5},
    {"ItemFiveFarCorner", 303, 207, 5},
    {"CellOfAnItemNotHeld", 250, 50, -1},
    {"BetweenCells", 190, 150, -1},
    {"BelowTheGrid", 250, 320, -1},
};

class HoverTest : public GameTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, HoveredItem) {
    const HoverCase& c = GetParam();
    story.lines = {LineFields{.rows = {"a line"}}};
    Start();
    // Starting the new game clears the items, so this frame must run before any are handed out.
    Frame();
    ItemTable[0].owned = 1;
    ItemTable[5].owned = 1;
    Frame(kItemButton);
    Frame({c.x, c.y});
    EXPECT_EQ(HoveredItem, c.hovered);
    // Passing over held cell 5 shows that the hover is worked out afresh. For the cell at (250,
    // 50), HoveredItem goes to 5 and must fall back to -1.
    Frame({250, 150});
    Frame({c.x, c.y});
    EXPECT_EQ(HoveredItem, c.hovered) << "after hovering another cell";
}

INSTANTIATE_TEST_SUITE_P(Cells, HoverTest, ::testing::ValuesIn(kHoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    std::vector<Mouse> frames;  // the first opens a panel
    int32_t scroll;
};

constexpr Mouse kUp = {560, 80, true};
constexpr Mouse kDown = {560, 270, true};

// The offset runs from 0 to 5, as eight slots are shown three at a time. In ArrowEdges, x 576 and
// y 288 are just outside the down arrow and (544, 256) is its first pixel, so just one of the
// three presses counts.
const ScrollCase kScrollCases[] = {
    {"UpAtZeroStays", {kLoadButton, kUp}, 0},
    {"DownOnce", {kLoadButton, kDown}, 1},
    {"FiveDownsReachFive", {kLoadButton, kDown, kDown, kDown, kDown, kDown}, 5},
    {"DownAtFiveStays", {kSaveButton, kDown, kDown, kDown, kDown, kDown, kDown}, 5},
    {"UpFromFive", {kSaveButton, kDown, kDown, kDown, kDown, kDown, kUp}, 4},
    // The two panels share the offset and keep it when closed.
    {"SavePanelOpensWhereLoadPanelWasLeft",
     {kLoadButton, kDown, kDown, kDown, kLoadButton, kSaveButton}, 3},
    {"ArrowEdges", {kLoadButton, Left(576, 270), Left(560, 288), Left(544, 256)}, 1},
};

class ScrollTest : public GameTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, PanelScroll) {
    const ScrollCase& c = GetParam();
    story.lines = {LineFields{.rows = {"a line"}}};
    Start();
    for (const Mouse& m : c.frames) {
        Frame(m);
        Frame({m.x, m.y});
    }
    EXPECT_EQ(PanelScroll, c.scroll);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ScrollTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Slot rows are [64, 512) x [64 + 80k, 128 + 80k).
Mouse SlotRow(int k) { return Left(100, 70 + 80 * k); }

class SlotTest : public GameTest {
protected:
    void SetUp() override {
        story.lines.resize(10);
        for (int i = 0; i < 10; ++i) story.lines[i].rows[0] = "line " + std::to_string(i);
        Start();
        Frame();
    }
    void Press(const Mouse& m) {
        Frame(m);
        Frame({m.x, m.y});
    }
};

// After scrolling down two, row 0 is slot 2. The panel stays open, and the
// file on disk holds the save at once.
TEST_F(SlotTest, SaveStoresTheGameAndWritesTheFile) {
    Advance();
    Advance();
    ItemTable[0].owned = 1;
    ItemTable[3].owned = 1;
    StoryFlags[2] = 1;
    // A marker value, there to show whether saving overwrites the field.
    SaveSlots[2].reserved = 9;
    Press(kSaveButton);
    Press(kDown);
    Press(kDown);
    Press(SlotRow(0));
    EXPECT_EQ(GameMode, SavePanelMode);
    const SaveSlot& s = SaveSlots[2];
    EXPECT_EQ(s.used, 1);
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.items[0], 1);
    EXPECT_EQ(s.items[3], 1);
    EXPECT_EQ(s.flags[2], 1);
    EXPECT_EQ(s.reserved, 9) << "the reserved int is not touched";
    const std::string file = ReadFile("savedata.dat");
    EXPECT_NE(file.find("1,2,1,0,0,1,0,0,0,0,0,0,0,0,0,0,1,0,"), std::string::npos) << file;
}

TEST_F(SlotTest, SaveThenLoadInTheSameScene) {
    Advance();
    ItemTable[4].owned = 1;
    StoryFlags[7] = 3;
    Press(kSaveButton);
    Press(SlotRow(2));
    // Saving leaves the panel open, so it has to be closed before Advance can move the story on.
    Press(kSaveButton);
    ASSERT_EQ(GameMode, ReadingMode);

    Advance();
    Advance();
    // Items and flag now differ from the save in both directions: loading must give back item 4
    // and also take away item 9.
    ItemTable[4].owned = 0;
    ItemTable[9].owned = 1;
    StoryFlags[7] = 0;
    ASSERT_EQ(CurrentLine, 3);

    Press(kLoadButton);
    // A single frame rather than Press, because the up frame would already enter the loaded line
    // and the pending state could not be seen.
    Frame(SlotRow(2));
    EXPECT_EQ(GameMode, ReadingMode) << "a load closes the panel";
    EXPECT_EQ(PendingLine, 1);
    Frame();
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(ItemTable[4].owned, 1);
    EXPECT_EQ(ItemTable[9].owned, 0);
    EXPECT_EQ(StoryFlags[7], 3);
    EXPECT_EQ(TypingRow, 0) << "the line is typed afresh";
    EXPECT_EQ(TypedBytes, 2);
}

struct EmptyRowCase {
    const char* name;
    int32_t used;
    int32_t line;
};
// Each slot fails for one reason. The first two have a usable line, 5, but used is not exactly 1;
// the last two are marked used but hold the story's end, 65535, or a negative line.
const EmptyRowCase kUnloadableSlots[] = {
    {"EmptySlot", 0, 5},
    {"UsedTwoIsNotUsed", 2, 5},
    {"LineAtTheEnd", 1, 65535},
    {"NegativeLine", 1, -4},
};

class UnloadableSlotTest : public SlotTest, public ::testing::WithParamInterface<EmptyRowCase> {};

TEST_P(UnloadableSlotTest, ClickDoesNothing) {
    SaveSlots[1].used = GetParam().used;
    SaveSlots[1].line = GetParam().line;
    // Makes a partial load visible: if the slot's items were copied before the slot was refused,
    // item 0 would be held.
    SaveSlots[1].items[0] = 1;
    Press(kLoadButton);
    Frame(SlotRow(1));
    EXPECT_EQ(GameMode, LoadPanelMode);
    EXPECT_EQ(PendingLine, 0);
    EXPECT_EQ(LineEntryPending, 0);
    EXPECT_EQ(ItemTable[0].owned, 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, UnloadableSlotTest, ::testing::ValuesIn(kUnloadableSlots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotTest, SaveIntoAnEmptySlotOnTheLastRow) {
    // The first pass opens the panel and the other four scroll to 4; the press after the loop
    // reaches 5, so row 2 is slot 5 + 2 = 7.
    for (int i = 0; i < 5; ++i) Press(i == 0 ? kSaveButton : kDown);
    Press(kDown);
    Press(SlotRow(2));
    EXPECT_EQ(PanelScroll, 5);
    EXPECT_EQ(SaveSlots[7].used, 1);
    const std::string file = ReadFile("savedata.dat");
    EXPECT_EQ(file.substr(file.rfind('\n') + 1, 4), "1,0,") << "slot 7 is the last record";
}

}  // namespace

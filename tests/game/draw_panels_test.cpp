// Choice grids and the panels laid over the story: item list, load and save
// panels, backlog.
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_screen.h"

namespace draw_test {
namespace {

// The white sheet under a grid or the item list, over the background.
const long kSheet = Blend(kWhite, kBackground, 192);

// One grid and what it should look like. The colour lists hold one entry per cell in order;
// positions past their end are expected to show the sheet, so empty lists mean that no cell is
// drawn.
struct GridCase {
    const char* name;
    int kind, count;
    int mouseX, mouseY;
    std::vector<int> notHeld;  // items not owned
    // Expected colour at the centre of each cell and at its left quarter,
    // the placeholder's transparent half; -1 for the sheet itself.
    std::vector<long> centre, leftQuarter;
    // 0 for the grids of twelve and thirteen cells, 32 for the smaller ones; it also decides where
    // the sheet is expected to end.
    int sheetTop;
};

std::vector<GridCase> GridCases() {
    // Cells away from the mouse are drawn at brightness 128 of 255; the one under it keeps its
    // full colour.
    const long dimFace[4] = {Dim(FaceColour(0), 128), Dim(FaceColour(1), 128), Dim(FaceColour(2), 128),
                             Dim(FaceColour(3), 128)};
    // The placeholder's left half is magenta, the colour that vanishes when it is drawn
    // transparent. Drawn opaque, that half shows as dimmed magenta instead.
    const long noneRight = Dim(kNoneRight, 128), noneLeftOpaque = Dim(0xFF00FF, 128);
    std::vector<GridCase> cases;
    // In a single row, cell 1 starts at (80 + 128, 128), so the mouse is 10 pixels inside its
    // corner.
    cases.push_back({"four faces, the second under the mouse", CharacterChoice, 4, 208 + 10, 128 + 10, {},
                     {dimFace[0], FaceColour(1), dimFace[2], dimFace[3]},
                     {dimFace[0], FaceColour(1), dimFace[2], dimFace[3]}, 32});
    // Twelve cells: only characters 0 to 3 have a face; cell 11 has no
    // character at all.
    GridCase twelve{"twelve faces", CharacterChoice, 12, 0, 0, {}, {}, {}, 0};
    for (int i = 0; i < 12; ++i) {
        twelve.centre.push_back(i < 4 ? dimFace[i] : -1);
        twelve.leftQuarter.push_back(i < 4 ? dimFace[i] : -1);
    }
    cases.push_back(twelve);
    // One row: the placeholder opaque, magenta holes and all.
    cases.push_back({"three items, one not held", ItemChoice, 3, 0, 0, {1},
                     {Dim(ItemColour(0), 128), noneRight, Dim(ItemColour(2), 128)},
                     {Dim(ItemColour(0), 128), noneLeftOpaque, Dim(ItemColour(2), 128)}, 32});
    // Two rows: the placeholder transparent.
    GridCase five{"five items, two not held", ItemChoice, 5, 80 + 40, 192 + 40, {1, 4}, {}, {}, 32};
    // The mouse is at (120, 232), inside cell 4, which starts the second row at (80, 192). That
    // makes cell 4 both hovered and not held, so the placeholder is checked at full brightness as
    // well as dimmed in cell 1.
    for (int i = 0; i < 5; ++i) {
        const bool held = i != 1 && i != 4;
        const int b = i == 4 ? 255 : 128;  // cell 4 is under the mouse
        five.centre.push_back(held ? Dim(ItemColour(i), b) : Dim(kNoneRight, b));
        // The transparent half of a placeholder lets the sheet through, hence -1 for the items not
        // held.
        five.leftQuarter.push_back(held ? Dim(ItemColour(i), b) : -1);
    }
    cases.push_back(five);
    cases.push_back({"thirteen cells: the sheet only", ItemChoice, 13, 0, 0, {}, {}, {}, 0});
    cases.push_back({"no cells: the sheet only", CharacterChoice, 0, 0, 0, {}, {}, {}, 32});
    return cases;
}

TEST_F(GameScreenTest, ChoiceGrids) {
    BackgroundOnly();
    for (const GridCase& c : GridCases()) {
        ChoiceLine(c.kind, c.count);
        // Ownership carries over from case to case, so everything is given back before this case's
        // items are taken away.
        for (ItemRecord& item : ItemTable) item.owned = 1;
        for (int i : c.notHeld) ItemTable[i].owned = 0;
        MouseAt(c.mouseX, c.mouseY);
        Draw();
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(kSheet, Pixel(40, c.sheetTop))) << "sheet top";
        // A sheet that starts at 0 has nothing above it: y -1 is off the screen, where Pixel gives
        // -1.
        EXPECT_EQ(Pixel(40, c.sheetTop - 1), c.sheetTop > 0 ? kBackground : -1);
        // The sheet ends over the message window.
        const int bottom = c.sheetTop == 0 ? 319 : 311;
        // The sheet's top lies over the background but its bottom lies over the window, so the two
        // ends blend to different colours.
        EXPECT_TRUE(Near(Blend(kWhite, kWindow, 192), Pixel(40, bottom))) << "sheet bottom";
        EXPECT_EQ(Pixel(40, bottom + 1), kWindow);
        // Cells past the count, or of a grid too large, show the sheet.
        for (int i = 0; i < 12; ++i) {
            int x = 0, y = 0;
            // A count outside 1 to 12 has no layout of its own, so the twelve-cell positions are
            // probed to see that nothing was drawn there.
            const int n = c.count >= 1 && c.count <= 12 ? c.count : 12;
            x = 80 + 128 * (i % 4);
            // Up to four cells make one row, up to eight make two, and more make three closer
            // ones. Cell 4 of five is at (80, 192); cell 9 of twelve is at (208, 216).
            y = n <= 4 ? 128 : n <= 8 ? 64 + 128 * (i / 4) : 8 + 104 * (i / 4);
            // The smaller layouts have no such position, and the formula would point below the
            // grid.
            if ((n <= 4 && i >= 4) || (n <= 8 && i >= 8)) continue;
            // Of five cells, position 5 still belongs to the two-row layout but has no entry, so
            // it must show the plain sheet.
            const bool drawn = i < static_cast<int>(c.centre.size());
            const long centre = drawn && c.centre[i] != -1 ? c.centre[i] : kSheet;
            const long quarter = drawn && c.leftQuarter[i] != -1 ? c.leftQuarter[i] : kSheet;
            // x + 72 falls in the placeholder's solid half and x + 20 in its magenta half, so the
            // two probes together tell opaque from transparent drawing.
            EXPECT_TRUE(Near(centre, Pixel(x + 72, y + 48))) << "cell " << i << " centre";
            EXPECT_TRUE(Near(quarter, Pixel(x + 20, y + 48))) << "cell " << i << " left quarter";
        }
        EXPECT_GT(RowInk(0), 0) << "the rows stay visible below the grid";
        EXPECT_EQ(Pixel(300, 320), kWindow) << "brightness and opacity set back";
    }
}

TEST_F(GameScreenTest, ItemPanelDescribesTheHoveredItemInsteadOfTheLine) {
    BackgroundOnly();
    // The line has text of its own, so a blank window in the cases below proves that the line is
    // held back and not just empty.
    SetRow(0, "LINE ZERO");
    SetRow(2, "LINE TWO");
    for (int i = 0; i < ItemCount; ++i) ItemTable[i].owned = i != 6;
    // The name goes to row 0 and the two descriptions to rows 1 and 2. description1 stays empty,
    // so row 1 must be blank even for an owned item.
    std::strcpy(ItemTable[5].name, "KEY");
    std::strcpy(ItemTable[5].description2, "OLD");
    // A name that must never show: item 6 is the only one not owned.
    std::strcpy(ItemTable[6].name, "SECRET");
    GameMode = ItemListMode;

    const struct {
        const char* name;
        int32_t hovered;
        bool row0, row2;
    } cases[] = {
        {"nothing hovered: an empty window", -1, false, false},
        {"an owned item: its name and texts", 5, true, true},
        {"an item not held is never described", 6, false, false},
        {"out of range", 12, false, false},
    };
    for (const auto& c : cases) {
        HoveredItem = c.hovered;
        Draw();
        EXPECT_EQ(RowInk(0) > 0, c.row0) << c.name;
        EXPECT_EQ(RowInk(1), 0) << c.name << ": an empty description1 shows nothing";
        EXPECT_EQ(RowInk(2) > 0, c.row2) << c.name;
    }

    // The frame of the last case is still on the screen; the sheet and the icons do not depend on
    // which item is hovered.
    EXPECT_TRUE(Near(kSheet, Pixel(40, 2)));
    EXPECT_TRUE(Near(Blend(kWhite, kWindow, 192), Pixel(40, 319)));
    EXPECT_EQ(Pixel(40, 320), kWindow);
    EXPECT_EQ(Pixel(31, 100), kBackground);
    for (int i = 0; i < ItemCount; ++i) {
        // The same places as a grid of twelve cells: item 6 is at (336, 112).
        const int x = 80 + 128 * (i % 4), y = 8 + 104 * (i / 4);
        // Every icon at full brightness, the placeholder transparent.
        EXPECT_EQ(Pixel(x + 72, y + 48), i == 6 ? kNoneRight : ItemColour(i)) << "item " << i;
        if (i == 6) {
            EXPECT_TRUE(Near(kSheet, Pixel(x + 20, y + 48)));
        }
    }
}

// The load and save panels must look the same, so each check runs once in either mode.
class SlotPanelTest : public GameScreenTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SlotPanelTest, RowsFromPanelScrollLabelledFromZero) {
    BackgroundOnly();
    GameMode = GetParam();
    // Rows 0 to 2 then show slots 5 to 7: an empty one, a used one, and one with an item but not
    // marked used.
    PanelScroll = 5;
    SaveSlots[6].used = 1;
    SaveSlots[6].items[0] = SaveSlots[6].items[3] = SaveSlots[6].items[11] = 1;
    SaveSlots[6].items[5] = 2;  // only 1 means held
    SaveSlots[7].items[0] = 1;  // not used: no icons
    Draw();
    // Taken before the comparison below clears the screen and draws over it.
    const std::vector<long> shown[3] = {Region(96, 70, 200, 90), Region(96, 150, 200, 170),
                                        Region(96, 230, 200, 250)};

    EXPECT_TRUE(Near(Blend(kWhite, kBackground, 127), Pixel(40, 40)));
    EXPECT_EQ(Pixel(31, 40), kBackground);
    EXPECT_EQ(Pixel(560, 80), kSlotRow) << "up arrow";
    EXPECT_EQ(Pixel(560, 272), kDownArrow) << "down arrow";
    for (int r = 0; r < 3; ++r) {
        // The first and last pixels of each row, then the one just below: row r covers x 64 to 511
        // and y 64 + 80 * r to 127 + 80 * r.
        EXPECT_EQ(Pixel(64, 64 + 80 * r), kSlotRow);
        EXPECT_EQ(Pixel(511, 127 + 80 * r), kSlotRow);
        EXPECT_NE(Pixel(64, 128 + 80 * r), kSlotRow);
        // Empty and unused slots get a label here too; only their icons are left out.
        EXPECT_GT(Ink(96, 70 + 80 * r, 200, 90 + 80 * r, kSlotRow), 0) << "a label on row " << r;
    }
    // Icons 32x32 along the bottom of slot 6's row (row 1, y 176 to 208).
    for (int k = 0; k < 12; ++k) {
        const bool held = k == 0 || k == 3 || k == 11;
        EXPECT_EQ(Pixel(96 + 32 * k + 16, 192), held ? ItemColour(k) : kSlotRow) << "item " << k;
    }
    EXPECT_EQ(Pixel(96 + 16, 175), kSlotRow) << "icon top at 176";
    EXPECT_EQ(Pixel(96, 176), ItemColour(0));
    EXPECT_EQ(Pixel(127, 207), ItemColour(0));
    // The middle of item 0's place on row 0, whose icons would cover y 96 to 127. The next check
    // does the same for row 2.
    EXPECT_EQ(Pixel(96 + 16, 112), kSlotRow) << "slot 5 is empty";
    EXPECT_EQ(Pixel(96 + 16, 272), kSlotRow) << "slot 7 is not used";

    // The labels read NO.5, NO.6, NO.7: each as the default font draws it.
    for (int r = 0; r < 3; ++r) {
        // Only the row's box and its label are drawn again, enough to compare the label's region
        // pixel by pixel.
        platform::ClearScreen();
        platform::DrawBox(64, 64 + 80 * r, 512, 128 + 80 * r, platform::MakeColour(200, 43, 88), true);
        platform::DrawFormatTextDefault(96, 70 + 80 * r, platform::MakeColour(255, 255, 255), "NO.%d", 5 + r);
        EXPECT_EQ(Region(96, 70 + 80 * r, 200, 90 + 80 * r), shown[r]) << "row " << r;
        // Compares with the next row's label, and row 2 with row 0's. If they looked alike, a
        // wrong number on a row would pass unseen.
        EXPECT_NE(Region(96, 70 + 80 * r, 200, 90 + 80 * r), shown[(r + 1) % 3])
            << "labels must differ for this test to mean anything";
    }
}

// The mode becomes part of the test's name, so a failure says which panel it was.
INSTANTIATE_TEST_SUITE_P(LoadAndSave, SlotPanelTest, ::testing::Values(LoadPanelMode, SavePanelMode),
                         [](const auto& info) { return info.param == LoadPanelMode ? "Load" : "Save"; });

TEST_F(GameScreenTest, BacklogCoversAllButTheThirdRow) {
    StageLine(1);
    SetRow(0, "ROW ZERO");
    SetRow(1, "ROW ONE");
    SetRow(2, "ROW TWO");
    GameMode = BacklogMode;
    Draw();
    EXPECT_EQ(Pixel(32, 32), kWhite);
    EXPECT_EQ(Pixel(607, 399), kWhite);
    EXPECT_EQ(Pixel(300, 400), kWindow) << "the box ends at y 400";
    EXPECT_EQ(Pixel(610, 100), kBackground);
    EXPECT_EQ(Ink(48, 342, 400, 400, kWhite), 0) << "rows 0 and 1 lie under the box";
    EXPECT_GT(RowInk(2), 0) << "row 2 at y 406 shows below it";
    // Starts at y 100 to leave out the heading, which is looked for separately between 64 and 100.
    EXPECT_EQ(Ink(32, 100, 608, 400, kWhite), 0) << "nothing but the heading on the page";
    // The heading in dark grey, (32, 32, 32).
    int heading = 0;
    // Only pixels of exactly the text colour count, so blended edges of the letters add nothing.
    for (long p : Region(64, 64, 260, 100)) heading += p == 0x202020;
    EXPECT_GT(heading, 10);
}

}  // namespace
}  // namespace draw_test

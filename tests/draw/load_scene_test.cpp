// The load menu: scrolling, picking a slot, going back, and what it shows.
#include <algorithm>
#include <string>
#include <vector>

#include "scene/mouse_input.h"
#include "scene/shared_pictures.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "scene/s_load.h"
#include "tests/draw/screen_fixture.h"

namespace draw_test {
namespace {

constexpr long kTitle = 0x406080;
constexpr long kBox = 0xC80458;  // (200, 4, 88)
// White at 204 of 255 over the title picture, so the title's red of 64 comes out at about 217.
const long kPanel = Blend(0xFFFFFF, kTitle, 204);
// Red rises by 16 and green by 8 per item, with no carry between channels up to item 11
// (0xD078C0), so one pixel tells which item's icon was drawn.
long IconColour(int k) { return 0x2020C0 + 0x100800 * k; }

constexpr int kUp[2] = {560, 100};
constexpr int kDown[2] = {560, 400};
// A point inside row r, clear of its label and icons.
int RowX() { return 480; }
// Row r starts at y 88 + 120 * r, so this is 12 pixels inside it and above the label at 112. RowX
// is the first column after the twelfth icon, 96 + 32 * 12.
int RowY(int r) { return 100 + 120 * r; }

// Records the requested scenes in order instead of changing anything, so the scene under test
// keeps running and drawing after a pick.
struct Requests : ISceneChanger {
    std::vector<SceneId> made;
    void ChangeScene(SceneId id) override { made.push_back(id); }
};

class LoadSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on without a working screen.
        if (HasFatalFailure()) return;
        // The handles are not kept: the scene loads its own icons in Initialize. The title picture
        // and the font below are globals that have to be set before it draws.
        for (int k = 0; k < LoadIconCount; ++k)
            Picture("resource/img/item/item" + std::to_string(k) + ".png", 96, 96, 0xFF000000u | IconColour(k));
        TitleBackground = Picture("pic/title.png", 640, 480, 0xFF000000u | kTitle);
        MainFont = platform::LoadFontFile("resource/azuki.dft", 0);
        ASSERT_GT(MainFont, 0);
        // These globals outlive a test, so each one starts with empty slots, no requested slot and
        // no buttons held.
        for (SaveSlot& s : SaveSlots) s = {};
        LoadRequestSlot = -1;
        InputState = {};
    }
    void TearDown() override {
        // Several tests have already called Finalize by now, so it must bear being called twice.
        // It comes before the base fixture is taken down.
        scene.Finalize();
        ScreenTest::TearDown();
    }

    // Writes the save file with `used` slots (each holding item k = slot and
    // item 11, at line 10 + slot), then forgets them: only the file has them.
    void SaveFileWith(const std::vector<int>& used) {
        for (int s : used) {
            SaveSlots[s].used = 1;
            SaveSlots[s].line = 10 + s;
            // The slot number doubles as an item index, so it must be valid for both arrays. Slot
            // 5 holds items 5 and 11, and its icons tell it apart from its neighbours.
            SaveSlots[s].items[s] = SaveSlots[s].items[11] = 1;
        }
        ASSERT_EQ(WriteSaveFile(), 0);
        for (SaveSlot& s : SaveSlots) s = {};
    }

    // Runs one whole frame. Update comes before Draw, so the screen shows the result of this
    // frame's input. The button values count the frames held: 1 is a fresh press, 0 is released.
    void Frame(int x, int y, int left = 0, int right = 0) {
        InputState.MouseX = x;
        InputState.MouseY = y;
        InputState.MouseLeftFrames = left;
        InputState.MouseRightFrames = right;
        scene.Update();
        platform::ClearScreen();
        scene.Draw();
    }
    // The release frame ends the press, so the next Click starts again from a count of 1.
    void Click(int x, int y) {
        Frame(x, y, 1);
        Frame(x, y, 0);
    }

    // Declared before the scene so that it is built first and destroyed last, and the pointer the
    // scene gets stays valid for its whole life.
    Requests changer;
    S_Load scene{&changer};
};

TEST_F(LoadSceneTest, ArrowsScrollBetweenTheirLimits) {
    SaveFileWith({});
    const struct {
        const char* name;
        std::string clicks;  // u: up arrow, d: down arrow, l/r: just outside them
        int32_t scroll;
    } cases[] = {
        {"up at 0 stays", "u", 0},
        {"five down reach 5", "ddddd", 5},
        {"down at 5 stays", "dddddd", 5},
        {"down and up", "dddu", 2},
        {"beside the arrows", "lr", 0},
    };
    for (const auto& c : cases) {
        // Each case has to start from scroll 0. "dddu" gives 2 from there, but would give 4 from
        // the 5 that the case before it leaves.
        scene.Initialize();
        for (char k : c.clicks) {
            switch (k) {
                case 'u': Click(kUp[0], kUp[1]); break;
                case 'd': Click(kDown[0], kDown[1]); break;
                // The down arrow's first column is 544, so 543 just misses it. In the next case
                // 576 is one past the up arrow's last column, 575, level with its top row.
                case 'l': Click(543, 400); break;
                case 'r': Click(576, 88); break;
            }
        }
        EXPECT_EQ(LoadScroll, c.scroll) << c.name;
        EXPECT_TRUE(changer.made.empty()) << c.name;
        scene.Finalize();
    }
}

TEST_F(LoadSceneTest, HoldingTheButtonScrollsOnce) {
    scene.Initialize();
    // Only the frame with a count of 1 may scroll; if every held frame did, the scroll would run
    // on to its limit of 5.
    for (int held = 1; held <= 30; ++held) Frame(kDown[0], kDown[1], held);
    EXPECT_EQ(LoadScroll, 1);
}

TEST_F(LoadSceneTest, FiveDownShowSlotsFiveToSevenLabelledSixToEight) {
    SaveFileWith({0, 1, 2, 3, 4, 5, 6, 7});
    scene.Initialize();
    for (int i = 0; i < 5; ++i) Click(kDown[0], kDown[1]);
    ASSERT_EQ(LoadScroll, 5);
    std::vector<long> labels[3];
    // Copied now because the loop that draws the expected labels clears the screen.
    for (int r = 0; r < 3; ++r) labels[r] = Region(96, 112 + 120 * r, 200, 140 + 120 * r);
    for (int r = 0; r < 3; ++r) {
        const int s = 5 + r, top = 146 + 120 * r;
        // Item s and item 11, 32x32 each, along the bottom of the row.
        for (int k = 0; k < 12; ++k) {
            const bool held = k == s || k == 11;
            EXPECT_EQ(Pixel(96 + 32 * k + 16, top + 16), held ? IconColour(k) : kBox) << "slot " << s << " item " << k;
        }
        // The square's first and last pixels and the one just above it pin the icon's size and
        // place: for slot 5, x 256 to 287 and y 146 to 177.
        EXPECT_EQ(Pixel(96 + 32 * s, top), IconColour(s));
        EXPECT_EQ(Pixel(96 + 32 * s + 31, top + 31), IconColour(s));
        EXPECT_EQ(Pixel(96 + 32 * s + 16, top - 1), kBox);
    }
    // Each label as the story font writes "NO6", "NO7", "NO8" on a row box.
    for (int r = 0; r < 3; ++r) {
        platform::ClearScreen();
        platform::DrawBox(64, 88 + 120 * r, 512, 178 + 120 * r, platform::MakeColour(200, 4, 88), true);
        platform::DrawFormatText(96, 112 + 120 * r, platform::MakeColour(255, 255, 255), MainFont, "NO%d", 6 + r);
        EXPECT_EQ(Region(96, 112 + 120 * r, 200, 140 + 120 * r), labels[r]) << "row " << r;
        // Two blank regions would also compare equal, so the label must have left some ink.
        EXPECT_GT(Ink(96, 112 + 120 * r, 200, 140 + 120 * r, kBox), 0);
    }
}

TEST_F(LoadSceneTest, TheScreen) {
    SaveFileWith({1});
    scene.Initialize();
    Frame(0, 0);
    // Many of these spots sit on either side of an edge. The title at x 31 and the panel at 32 fix
    // the panel's left side; the box at x 511 and the panel at 512 fix a row's right end.
    const struct {
        int x, y;
        long colour;
    } spots[] = {
        {31, 100, kTitle}, {32, 32, kPanel}, {607, 447, kPanel}, {300, 448, kTitle},
        {544, 88, kBox}, {575, 119, kBox}, {544, 386, kBox}, {575, 417, kBox}, {560, 200, kPanel},
        {64, 88, kBox}, {511, 177, kBox}, {300, 178, kPanel}, {64, 208, kBox}, {511, 417, kBox},
        {300, 190, kPanel}, {512, 100, kPanel},
    };
    for (const auto& s : spots) EXPECT_TRUE(Near(s.colour, Pixel(s.x, s.y))) << s.x << "," << s.y;
    // Slot 0 and 2 are empty: no label, no icon. Slot 1 has both.
    EXPECT_EQ(Ink(64, 88, 512, 178, kBox), 0);
    EXPECT_EQ(Ink(64, 328, 512, 418, kBox), 0);
    EXPECT_GT(Ink(96, 232, 200, 260, kBox), 0);
    // Slot 1 is on row 1, whose icons start at 146 + 120 = 266. Item 1 covers x 128 to 159, so its
    // centre is (144, 282).
    EXPECT_EQ(Pixel(96 + 32 + 16, 266 + 16), IconColour(1));
}

TEST_F(LoadSceneTest, ALeftClickOnAUsedRowAsksForTheGame) {
    // Picked and offered differ only where the click misses a good slot: y 200 falls in the gap
    // between row 0's end at 177 and row 1's start at 208, and x 512 is the first column past a
    // row.
    const struct {
        const char* name;
        int32_t used, line;
        int downs;  // clicks on the down arrow first
        int row;
        int x, y;
        bool picked;
        bool offered;  // the row shows a label
    } cases[] = {
        {"a used slot", 1, 10, 0, 1, RowX(), RowY(1), true, true},
        {"row 0 after two downs is slot 2", 1, 10, 2, 0, RowX(), RowY(0), true, true},
        {"an empty slot", 0, 10, 0, 1, RowX(), RowY(1), false, false},
        {"used other than 1", 2, 10, 0, 1, RowX(), RowY(1), false, false},
        {"a damaged slot at line 65535", 1, 65535, 0, 1, RowX(), RowY(1), false, false},
        {"a damaged slot at line -1", 1, -1, 0, 1, RowX(), RowY(1), false, false},
        {"between the rows", 1, 10, 0, 1, RowX(), 200, false, true},
        {"right of the row", 1, 10, 0, 1, 512, RowY(1), false, true},
    };
    for (const auto& c : cases) {
        // Each click on the down arrow moves the rows on by one slot, so two downs put slot 2 on
        // row 0.
        const int slot = c.downs + c.row;
        for (SaveSlot& s : SaveSlots) s = {};
        SaveSlots[slot].used = c.used;
        SaveSlots[slot].line = c.line;
        // The case's values have to reach the scene through the file, since Initialize reads it
        // back.
        ASSERT_EQ(WriteSaveFile(), 0);
        changer.made.clear();
        // A picked case leaves its slot here, which would make the next refused case look picked.
        LoadRequestSlot = -1;
        scene.Initialize();
        for (int i = 0; i < c.downs; ++i) Click(kDown[0], kDown[1]);
        Frame(c.x, c.y, 1);
        if (c.picked) {
            EXPECT_EQ(changer.made, std::vector<SceneId>{SceneId::Game}) << c.name;
            EXPECT_EQ(LoadRequestSlot, slot) << c.name;
        } else {
            EXPECT_TRUE(changer.made.empty()) << c.name;
            EXPECT_EQ(LoadRequestSlot, -1) << c.name;
        }
        // What cannot be picked is not offered: no label on its row.
        EXPECT_EQ(Ink(96, 112 + 120 * c.row, 200, 140 + 120 * c.row, kBox) > 0, c.offered) << c.name;
        scene.Finalize();
    }
}

TEST_F(LoadSceneTest, ARightClickAnywhereReturnsToTheTitle) {
    SaveFileWith({0});
    const int spots[][2] = {{5, 5}, {RowX(), RowY(0)}, {kUp[0], kUp[1]}, {320, 470}};
    // Outside the panel, on a used row, on the up arrow and below the panel: the position must not
    // matter, and a used row must not be picked.
    for (const auto& p : spots) {
        changer.made.clear();
        scene.Initialize();
        Frame(p[0], p[1], 0, 1);
        EXPECT_EQ(changer.made, std::vector<SceneId>{SceneId::Title}) << p[0] << "," << p[1];
        EXPECT_EQ(LoadScroll, 0);
        scene.Finalize();
    }
    // With a left click on a used slot in the same frame, the title is the
    // last request; the slot stays asked for until Start clears it.
    changer.made.clear();
    scene.Initialize();
    Frame(RowX(), RowY(0), 1, 1);
    EXPECT_EQ(changer.made, (std::vector<SceneId>{SceneId::Game, SceneId::Title}));
    EXPECT_EQ(LoadRequestSlot, 0);
}

TEST_F(LoadSceneTest, NoSaveFileSaysNoDataAndKeepsTheSlotsInMemory) {
    // Debug lines pile up, so the test compares counts with one taken beforehand rather than
    // expecting an exact total.
    auto noData = [] {
        const auto& lines = platform::headless::DebugLines();
        return std::count(lines.begin(), lines.end(), "No Data...");
    };
    SaveSlots[3] = {1, 12, {1}, {}, 0};  // saved earlier in this run
    const auto before = noData();
    scene.Initialize();
    EXPECT_EQ(noData(), before + 1);
    Click(kDown[0], kDown[1]);
    Click(kDown[0], kDown[1]);
    // After two downs, row 1 shows slot 2 + 1 = 3, the one that exists only in memory.
    Frame(RowX(), RowY(1), 1);
    EXPECT_EQ(LoadRequestSlot, 3) << "the slot saved in this run is still offered";
    scene.Finalize();

    // An empty list still writes a file, so this Initialize finds one and the count stays at the
    // single message from before.
    SaveFileWith({});
    scene.Initialize();
    EXPECT_EQ(noData(), before + 1) << "a save file was read";
}

TEST_F(LoadSceneTest, IconsLoadedByInitializeAndReleasedByFinalize) {
    scene.Initialize();
    for (int32_t icon : LoadItemIcons) EXPECT_GT(icon, 0);
    scene.Finalize();
    // A released icon is marked -1, which no loaded handle can be. TearDown then runs Finalize
    // once more on these marks.
    for (int32_t icon : LoadItemIcons) EXPECT_EQ(icon, -1);
}

}  // namespace
}  // namespace draw_test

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
#include "scene/s_title.h"
#include "tests/support/screen_fixture.h"

namespace draw_test {
namespace {

constexpr long kTitle = 0x406080;
constexpr long kBox = 0xC80458;  // (200, 4, 88)
const long kPanel = Blend(0xFFFFFF, kTitle, 204);
long IconColour(int k) { return 0x2020C0 + 0x100800 * k; }

constexpr int kUp[2] = {560, 100};
constexpr int kDown[2] = {560, 400};
// A point inside row r, clear of its label and icons.
int RowX() { return 480; }
int RowY(int r) { return 100 + 120 * r; }

class LoadSceneTest : public ScreenTest {
protected:
    // The title picture for the start-up to load, and the icons the menu
    // loads on each visit.
    void WriteStartFiles() override {
        for (int k = 0; k < LoadIconCount; ++k)
            WritePicture("resource/img/item/item" + std::to_string(k) + ".png", 96, 96, 0xFF000000u | IconColour(k));
        WritePicture("resource/img/title/title.png", 640, 480, 0xFF000000u | kTitle);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_GT(MainFont, 0);
        ASSERT_GT(TitleBackground, 0);
    }

    // Writes the save file with `used` slots (each holding item k = slot and
    // item 11, at line 10 + slot), then forgets them: only the file has them.
    void SaveFileWith(const std::vector<int>& used) {
        for (int s : used) {
            SaveSlots[s].used = 1;
            SaveSlots[s].line = 10 + s;
            SaveSlots[s].items[s] = SaveSlots[s].items[11] = 1;
        }
        ASSERT_EQ(WriteSaveFile(), 0);
        for (SaveSlot& s : SaveSlots) s = {};
    }

    // A fresh visit to the menu, as the title's Load button makes it: the
    // frame that opens it (the mouse at rest in the corner, the buttons up)
    // finalises whatever scene was there, the menu of the previous case
    // included, and overrides a switch that case asked for.
    void OpenMenu() {
        game->scenes->ChangeScene(SceneId::Load);
        game->Frame(0, 0);
        ASSERT_TRUE(dynamic_cast<const S_Load*>(game->scenes->CurrentScene()));
    }
    // Leaves the menu for the title: its Finalize runs.
    void CloseMenu() {
        game->scenes->ChangeScene(SceneId::Title);
        game->Frame(0, 0);
    }
    SceneId Requested() const { return game->RequestedScene(); }

    void Frame(int x, int y, int buttons = 0) { game->Frame(x, y, buttons); }
    void Click(int x, int y) { game->Click(x, y); }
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
        OpenMenu();
        for (char k : c.clicks) {
            switch (k) {
                case 'u': Click(kUp[0], kUp[1]); break;
                case 'd': Click(kDown[0], kDown[1]); break;
                case 'l': Click(543, 400); break;
                case 'r': Click(576, 88); break;
            }
        }
        EXPECT_EQ(LoadScroll, c.scroll) << c.name;
        EXPECT_EQ(Requested(), SceneId::None) << c.name;
    }
}

TEST_F(LoadSceneTest, HoldingTheButtonScrollsOnce) {
    OpenMenu();
    for (int i = 0; i < 30; ++i) Frame(kDown[0], kDown[1], platform::MouseLeft);
    EXPECT_EQ(InputState.MouseLeftFrames, 30);
    EXPECT_EQ(LoadScroll, 1);
}

TEST_F(LoadSceneTest, FiveDownShowSlotsFiveToSevenLabelledSixToEight) {
    SaveFileWith({0, 1, 2, 3, 4, 5, 6, 7});
    OpenMenu();
    for (int i = 0; i < 5; ++i) Click(kDown[0], kDown[1]);
    ASSERT_EQ(LoadScroll, 5);
    std::vector<long> labels[3];
    for (int r = 0; r < 3; ++r) labels[r] = Region(96, 112 + 120 * r, 200, 140 + 120 * r);
    for (int r = 0; r < 3; ++r) {
        const int s = 5 + r, top = 146 + 120 * r;
        // Item s and item 11, 32x32 each, along the bottom of the row.
        for (int k = 0; k < 12; ++k) {
            const bool held = k == s || k == 11;
            EXPECT_EQ(Pixel(96 + 32 * k + 16, top + 16), held ? IconColour(k) : kBox) << "slot " << s << " item " << k;
        }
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
        EXPECT_GT(Ink(96, 112 + 120 * r, 200, 140 + 120 * r, kBox), 0);
    }
}

TEST_F(LoadSceneTest, TheScreen) {
    SaveFileWith({1});
    OpenMenu();
    Frame(0, 0);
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
    EXPECT_EQ(Pixel(96 + 32 + 16, 266 + 16), IconColour(1));
}

TEST_F(LoadSceneTest, ALeftClickOnAUsedRowAsksForTheGame) {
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
        const int slot = c.downs + c.row;
        for (SaveSlot& s : SaveSlots) s = {};
        SaveSlots[slot].used = c.used;
        SaveSlots[slot].line = c.line;
        ASSERT_EQ(WriteSaveFile(), 0);
        LoadRequestSlot = -1;
        OpenMenu();
        for (int i = 0; i < c.downs; ++i) Click(kDown[0], kDown[1]);
        Frame(c.x, c.y, platform::MouseLeft);
        if (c.picked) {
            EXPECT_EQ(Requested(), SceneId::Game) << c.name;
            EXPECT_EQ(LoadRequestSlot, slot) << c.name;
        } else {
            EXPECT_EQ(Requested(), SceneId::None) << c.name;
            EXPECT_EQ(LoadRequestSlot, -1) << c.name;
        }
        // What cannot be picked is not offered: no label on its row.
        EXPECT_EQ(Ink(96, 112 + 120 * c.row, 200, 140 + 120 * c.row, kBox) > 0, c.offered) << c.name;
    }
}

TEST_F(LoadSceneTest, ARightClickAnywhereReturnsToTheTitle) {
    SaveFileWith({0});
    const int spots[][2] = {{5, 5}, {RowX(), RowY(0)}, {kUp[0], kUp[1]}, {320, 470}};
    for (const auto& p : spots) {
        OpenMenu();
        Frame(p[0], p[1], platform::MouseRight);
        EXPECT_EQ(Requested(), SceneId::Title) << p[0] << "," << p[1];
        EXPECT_EQ(LoadScroll, 0);
    }
    // With a left click on a used slot in the same frame, the title is the
    // last request: the slot is picked, yet the title follows; the slot
    // stays asked for until Start clears it.
    OpenMenu();
    Frame(RowX(), RowY(0), platform::MouseLeft | platform::MouseRight);
    EXPECT_EQ(Requested(), SceneId::Title);
    EXPECT_EQ(LoadRequestSlot, 0);
    Frame(RowX(), RowY(0));
    EXPECT_TRUE(dynamic_cast<const S_Title*>(game->scenes->CurrentScene()));
}

TEST_F(LoadSceneTest, NoSaveFileSaysNoDataAndKeepsTheSlotsInMemory) {
    auto noData = [] {
        const auto& lines = platform::headless::DebugLines();
        return std::count(lines.begin(), lines.end(), "No Data...");
    };
    SaveSlots[3] = {1, 12, {1}, {}, 0};  // saved earlier in this run
    const auto before = noData();
    OpenMenu();
    EXPECT_EQ(noData(), before + 1);
    Click(kDown[0], kDown[1]);
    Click(kDown[0], kDown[1]);
    Frame(RowX(), RowY(1), platform::MouseLeft);
    EXPECT_EQ(LoadRequestSlot, 3) << "the slot saved in this run is still offered";

    SaveFileWith({});
    OpenMenu();
    EXPECT_EQ(noData(), before + 1) << "a save file was read";
}

TEST_F(LoadSceneTest, IconsLoadedByInitializeAndReleasedByFinalize) {
    OpenMenu();
    for (int32_t icon : LoadItemIcons) EXPECT_GT(icon, 0);
    CloseMenu();
    for (int32_t icon : LoadItemIcons) EXPECT_EQ(icon, -1);
}

}  // namespace
}  // namespace draw_test

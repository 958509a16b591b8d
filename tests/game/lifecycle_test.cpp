// Starting the game scene, for a new game or a saved slot, and starting it
// again after a finished game.
#include <algorithm>
#include <cstdio>
#include <string>

#include "scene/s_load.h"
#include "game/game_state.h"
#include "platform/headless.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_fixture.h"

namespace {

// A save file whose slot 3 holds line 4 with item 1 and flag 6 = 2.
std::string SaveFileWithSlotThree() {
    std::string file;
    for (int s = 0; s < 8; ++s) {
        std::string record = s == 3 ? "1,4,0,1," : "0,0,0,0,";
        for (int i = 0; i < 10; ++i) record += "0,";
        for (int f = 0; f < 16; ++f) record += f == 6 ? "2," : "0,";
        file += record + "0" + (s < 7 ? "\r\n" : "");
    }
    return file;
}

int FileNotFoundCount() {
    const auto& lines = platform::headless::DebugLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "File not found..."));
}

class StartTest : public GameTest {
protected:
    void SetUp() override {
        story.lines.resize(12);
        for (int i = 0; i < 12; ++i) story.lines[i].rows[0] = "line " + std::to_string(i);
        story.lines[6].gainItem = 8;
        story.lines[6].flagSet = 0;
        story.lines[6].bgm = 3;
        story.flagSets = {{9, 5}};
        // Whatever an earlier game left behind.
        GameMode = BacklogMode;
        PendingLine = CurrentLine = 7;
        TypingRow = TypedBytes = TypingTick = FrameTypingRow = 1;
        CurrentBgm = 2;
        PanelScroll = 4;
        HoveredItem = 3;
        LineEntryPending = 0;
        for (ItemRecord& item : ItemTable) item.owned = 1;
        for (int32_t& flag : StoryFlags) flag = 9;
    }
};

TEST_F(StartTest, NewGameStartsAtLineZeroWithEverythingReset) {
    WriteFile("savedata.dat", SaveFileWithSlotThree());
    Start();
    // The frame that starts the scene also runs its first Update: the line
    // is entered and its first step typed, from a typewriter started afresh.
    Frame();
    EXPECT_EQ(GameMode, ReadingMode);
    EXPECT_EQ(PendingLine, 0);
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(LineEntryPending, 0);
    EXPECT_EQ(TypingRow, 0);
    EXPECT_EQ(TypedBytes, 2);
    EXPECT_EQ(TypingTick, 1);
    EXPECT_EQ(FrameTypingRow, 0);
    EXPECT_EQ(CurrentBgm, -1);
    EXPECT_EQ(PanelScroll, 0);
    EXPECT_EQ(HoveredItem, -1);
    for (int i = 0; i < ItemCount; ++i) EXPECT_EQ(ItemTable[i].owned, 0) << "item " << i;
    for (int f = 0; f < StoryFlagCount; ++f) EXPECT_EQ(StoryFlags[f], 0) << "flag " << f;
    EXPECT_EQ(SaveSlots[3].used, 1) << "the saves on disk are read for the panels";
    EXPECT_EQ(SaveSlots[3].line, 4);
}

TEST_F(StartTest, SavedSlotRestoresLineItemsAndFlagsWithoutReadingTheFile) {
    SaveSlots[5].used = 1;
    SaveSlots[5].line = 6;
    SaveSlots[5].items[2] = 1;
    SaveSlots[5].flags[1] = 4;
    WriteFile("savedata.dat", SaveFileWithSlotThree());
    Start(5);
    // The first Update enters the slot's line with all its effects.
    Frame();
    EXPECT_EQ(PendingLine, 6);
    EXPECT_EQ(CurrentLine, 6);
    EXPECT_EQ(ItemTable[2].owned, 1);
    EXPECT_EQ(ItemTable[0].owned, 0);
    EXPECT_EQ(StoryFlags[1], 4);
    EXPECT_EQ(StoryFlags[0], 0);
    EXPECT_EQ(SaveSlots[3].used, 0) << "the file must not be read again";
    EXPECT_EQ(PanelScroll, 0);
    EXPECT_EQ(CurrentLine, 6);
    EXPECT_EQ(ItemTable[8].owned, 1);
    EXPECT_EQ(StoryFlags[9], 5);
    EXPECT_EQ(CurrentBgm, 3);
    EXPECT_EQ(std::string(TypedRows[0]), "li");
}

// The finished game saved in slot 1; the file is gone by the second start,
// but the slot is still there in memory.
TEST_F(StartTest, NewGameAfterAFinishedOne) {
    story.lines[2].nextLine = 65535;
    story.lines[1].gainItem = 4;
    story.lines[1].bgm = 1;
    Start();
    Frame();
    Advance();
    Click(500, 460);  // the save panel
    Click(100, 150);  // slot 1
    Click(500, 460);
    ASSERT_EQ(SaveSlots[1].used, 1);
    Advance();
    Advance();
    ASSERT_EQ(Requested(), SceneId::Title) << "the story has ended";
    Frame();  // the title, and the game scene finalised
    EXPECT_EQ(CurrentBgm, -1) << "the music is stopped";

    std::remove("savedata.dat");
    Start();
    Frame();
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(GameMode, ReadingMode);
    EXPECT_EQ(ItemTable[4].owned, 0);
    EXPECT_EQ(LineEntryPending, 0) << "line 0 entered afresh";
    for (int r = 1; r < 3; ++r) EXPECT_STREQ(TypedRows[r], "") << "row " << r;
    EXPECT_EQ(SaveSlots[1].used, 1);
    EXPECT_EQ(SaveSlots[1].line, 1);
    EXPECT_EQ(std::string(TypedRows[0]), "li");
}

TEST_F(GameTest, EachMissingStoryFilePrintsFileNotFound) {
    WriteFile("resource/text/lines_test.dat", "1,still here,,,0,-1,-1,0,0,0,0,-1,0,-1,-1,-1,-1,-1,0,-1\n");
    const int before = FileNotFoundCount();
    LoadRequestSlot = -1;
    player.scenes->ChangeScene(SceneId::Game);
    Frame();  // only the lines file exists
    EXPECT_EQ(FileNotFoundCount() - before, 4) << "choice, items, flag-set and branch files";
    EXPECT_EQ(std::string(TypedRows[0]), "st");
}

struct RequestCase {
    const char* name;
    int32_t slot;
};
// Slot 2 holds a save at line 3; slot 6 a damaged one.
const RequestCase kBadRequests[] = {
    {"Eight", 8}, {"Minus2", -2}, {"Huge", 100000}, {"DamagedSlotLine", 6},
};

class LoadRequestTest : public GameTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(LoadRequestTest, BadRequestStartsANewGame) {
    story.lines.resize(5);
    SaveSlots[2] = {1, 3, {1}, {1}, 0};
    SaveSlots[6] = {1, -9, {1}, {1}, 0};
    testing::internal::CaptureStderr();
    Start(GetParam().slot);
    Frame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be loaded; a new game starts"), std::string::npos) << err;
    EXPECT_EQ(LoadRequestSlot, -1);
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(ItemTable[0].owned, 0);
    EXPECT_EQ(StoryFlags[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, LoadRequestTest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The game scene inside the whole game: the real start-up and frame loop,
// headless, from the title's Start button to the end of the story and back.
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/game_state.h"
#include "game/s_game.h"
#include "save/save_slots.h"
#include "scene/s_title.h"
#include "story/catalogue.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/audio_tones.h"

namespace {

class WholeGameTest : public GameTest {
protected:
    // The title music and the two tracks the story uses.
    void SetUp() override {
        static const auto tone = kelm_test::EncodeTones(kelm_test::ToneSound{.tones = {{440, 1}}});
        for (const char* name : {"BGM_y3.ogg", "BGM_y5.ogg", "BGM_y1.ogg"}) {
            WriteFile("resource/sound/" + std::string(name), std::string(tone.begin(), tone.end()));
        }
    }
    void Run() {
        WriteStory();
        player.Frame(0, 0);
    }
    bool OnTitle() const { return dynamic_cast<const S_Title*>(player.scenes->CurrentScene()); }
    bool InGame() const { return dynamic_cast<const S_Game*>(player.scenes->CurrentScene()); }
    void StartGame() {
        player.Click(100, 400);
        ASSERT_TRUE(InGame());
    }
    // Clicks on through the message window until the story has ended; the
    // press that ends it is the last frame run.
    void PlayToTheEnd() {
        for (int i = 0; i < 50 && InGame(); ++i) {
            player.Frame(100, 440, platform::MouseLeft);
            if (PendingLine >= 65535) return;
            player.Frame(100, 440, 0);
        }
    }
};

TEST_F(WholeGameTest, EndOfTheStoryReturnsToTheTitleOneFrameLaterWithTheMusicStopped) {
    story.lines = {LineFields{.rows = {"first"}, .bgm = 0},
                   LineFields{.rows = {"last"}, .bgm = 4, .nextLine = 65535}};
    Run();
    StartGame();
    EXPECT_EQ(CurrentBgm, 0);
    PlayToTheEnd();
    ASSERT_TRUE(InGame()) << "the frame of the ending click belongs to the game";
    ASSERT_GE(PendingLine, 65535);
    player.Frame(100, 440, 0);
    EXPECT_TRUE(OnTitle());
    EXPECT_EQ(platform::headless::PlayingSounds(), std::vector<std::string>{"resource/sound/BGM_y3.ogg"})
        << "only the title's music plays";
}

// Saved in slot 1 during the first game; the save file is gone before the
// second, but the slot is still listed.
TEST_F(WholeGameTest, NewGameAfterAFinishedOneStartsAfresh) {
    story.lines = {LineFields{.rows = {"zero"}}, LineFields{.rows = {"one"}, .gainItem = 2},
                   LineFields{.rows = {"two"}, .nextLine = 65535}};
    Run();
    StartGame();
    for (int i = 0; i < 3 && CurrentLine == 0; ++i) player.Click(100, 440);
    ASSERT_EQ(CurrentLine, 1);
    player.Click(500, 460);  // the save panel
    player.Click(100, 150);  // slot 1
    player.Click(500, 460);
    ASSERT_EQ(SaveSlots[1].used, 1);
    PlayToTheEnd();
    player.Frame(0, 0);
    ASSERT_TRUE(OnTitle());

    std::remove("savedata.dat");
    StartGame();
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(GameMode, ReadingMode);
    EXPECT_EQ(ItemTable[2].owned, 0);
    EXPECT_EQ(PanelScroll, 0);
    EXPECT_STREQ(TypedRows[0], "ze") << "the first line is typed afresh";
    EXPECT_EQ(SaveSlots[1].used, 1);
    EXPECT_EQ(SaveSlots[1].line, 1);
}

}  // namespace

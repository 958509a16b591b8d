// The whole game by touch: the real game, headless, with one finger on the
// screen and the frames run as its clock (60 a second).
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "scene/s_load.h"
#include "scene/s_title.h"
#include "tests/support/headless_game.h"

namespace {

namespace hl = platform::headless;

class Touch : public testing::Test {
protected:
    // A finger held for `frames` passes at (x, y), then lifted; two passes
    // more let the game answer.
    void Press(int x, int y, int frames) {
        hl::TouchDown(x, y);
        game.Frames(frames);
        hl::TouchUp();
        game.Frames(2);
    }
    void Tap(int x, int y) { Press(x, y, 4); }
    // Half a second and a frame: a long press.
    void LongPress(int x, int y) { Press(x, y, 31); }
    void Swipe(int x, int fromY, int toY) {
        hl::TouchDown(x, fromY);
        game.Frame();
        for (int step = 1; step <= 4; ++step) {
            hl::TouchMove(x, fromY + (toY - fromY) * step / 4);
            game.Frame();
        }
        hl::TouchUp();
        game.Frames(2);
    }
    template <class Scene>
    bool In() const {
        return dynamic_cast<const Scene*>(game.scenes->CurrentScene()) != nullptr;
    }
    void StartGame() {
        game.Frame();
        Tap(100, 400);
        ASSERT_TRUE(In<S_Game>());
        game.Frames(60);
        ASSERT_EQ(GameMode, ReadingMode);
    }

    HeadlessGame game;
};

TEST_F(Touch, ALongPressHidesTheMessageWindowAndAnotherShowsIt) {
    StartGame();
    Press(300, 300, 29);  // just short of half a second: a tap, which reads on
    EXPECT_EQ(GameMode, ReadingMode);
    LongPress(300, 300);
    EXPECT_EQ(GameMode, HiddenMode);
    LongPress(300, 300);
    EXPECT_EQ(GameMode, ReadingMode);
}

TEST_F(Touch, ASwipeOpensTheBacklogAndATapClosesIt) {
    StartGame();
    const int32_t line = CurrentLine;
    Swipe(300, 150, 350);
    EXPECT_EQ(GameMode, BacklogMode);
    EXPECT_EQ(CurrentLine, line) << "the swipe's press read no line on";
    Tap(300, 300);
    EXPECT_EQ(GameMode, ReadingMode);
}

TEST_F(Touch, ALongPressLeavesTheLoadMenu) {
    game.Frame();
    Tap(260, 400);
    ASSERT_TRUE(In<S_Load>());
    Press(300, 300, 20);
    EXPECT_TRUE(In<S_Load>()) << "a tap on an empty slot stays";
    LongPress(300, 300);
    EXPECT_TRUE(In<S_Title>());
}

// On the title a long press changes nothing the game draws: only the sign's
// coming and going are presented, and the picture read back is the same.
TEST_F(Touch, TheLongPressSignIsPresentedOverThePictureNotInIt) {
    game.MoveMouse(300, 300);
    // Until the title has settled: a still frame is not presented.
    long before = -1;
    for (int i = 0; i < 600 && before != hl::FramesShown(); ++i) {
        before = hl::FramesShown();
        game.Frames(30);
    }
    ASSERT_EQ(before, hl::FramesShown()) << "the title never settled";
    // A pixel read makes the next frame be shown again. The sign's ring
    // passes 31 pixels right of the finger.
    const long pixel = hl::ReadPixel(331, 300);
    game.Frame();
    before = hl::FramesShown();
    hl::TouchDown(300, 300);
    // The press registers in the 30th pass; a pass shows the frame before it.
    game.Frames(30);
    EXPECT_EQ(hl::FramesShown(), before) << "nothing to show while the finger waits";
    game.Frame();
    EXPECT_EQ(hl::FramesShown(), before + 1) << "the sign is shown as the press registers";
    EXPECT_EQ(hl::ReadPixel(331, 300), pixel) << "the sign is not in the picture";
    game.Frames(40);
    hl::TouchUp();
    game.Frames(5);
    EXPECT_EQ(hl::FramesShown(), before + 3) << "the frame after the read, and once more as the sign goes";
    EXPECT_TRUE(In<S_Title>());
}

}  // namespace

// Frames that would look the same as the one on screen are not composed or
// presented, and every frame that changes something is: the real game,
// headless, counting the frames Flip shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/game_state.h"
#include "platform/headless.h"
#include "tests/support/headless_game.h"

namespace {

using platform::headless::FramesShown;

// Runs `frames` passes with the mouse at (x, y); how many of them showed a frame.
long Shown(HeadlessGame& game, int frames, int x, int y) {
    const long before = FramesShown();
    for (int i = 0; i < frames; ++i) game.Frame(x, y);
    return FramesShown() - before;
}

// Starts a game from the title and waits until its first line is typed out.
void IntoTypedOutLine(HeadlessGame& game) {
    game.Frame(5, 5);
    game.Click(100, 400);
    for (int i = 0; i < 1200 && TypingRow != -1; ++i) game.Frame(5, 5);
    ASSERT_EQ(TypingRow, -1) << "the first line never finished typing";
    game.Frame(5, 5);
}

// Runs passes until 30 in a row show nothing; false when that never happens
// within 1200 (20 s of play: a line typed out, the music going on).
bool Settles(HeadlessGame& game) {
    int still = 0;
    for (int i = 0; i < 1200 && still < 30; ++i) still = Shown(game, 1, 5, 5) == 0 ? still + 1 : 0;
    return still == 30;
}

struct Case {
    const char* name;
    std::function<void(HeadlessGame&)> reach;  // the still scene before the change
    std::function<long(HeadlessGame&)> change; // frames shown while it changes
    bool changesScreen;
};

TEST(FrameSkip, StillScenesShowNothingAndChangesShowEveryChange) {
    const std::vector<Case> cases = {
        {"the title, the mouse off the buttons", [](HeadlessGame& g) { Shown(g, 5, 5, 5); },
         [](HeadlessGame& g) { return Shown(g, 60, 5, 5); }, false},
        {"hovering over Start on the title", [](HeadlessGame& g) { Shown(g, 5, 5, 5); },
         [](HeadlessGame& g) { return Shown(g, 3, 100, 400); }, true},
        {"the first line being typed",
         [](HeadlessGame& g) {
             g.Frame(5, 5);
             g.Click(100, 400);
             g.Frame(5, 5);
         },
         [](HeadlessGame& g) {
             // The typewriter reveals a character every second frame at most.
             EXPECT_NE(TypingRow, -1);
             return Shown(g, 20, 5, 5);
         },
         true},
        {"a typed-out line with its music playing", IntoTypedOutLine,
         [](HeadlessGame& g) {
             EXPECT_FALSE(platform::headless::PlayingSounds().empty());
             return Shown(g, 120, 5, 5);
         },
         false},
        {"opening the item panel", IntoTypedOutLine,
         [](HeadlessGame& g) {
             const long before = FramesShown();
             g.Click(356, 460);
             g.Frame(5, 5);
             EXPECT_EQ(GameMode, ItemListMode);
             return FramesShown() - before;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        c.reach(game);
        const long shown = c.change(game);
        if (c.changesScreen) {
            EXPECT_GT(shown, 0);
        } else {
            EXPECT_EQ(shown, 0);
        }
        // Whatever it was, once nothing moves nothing is shown.
        EXPECT_TRUE(Settles(game));
    }
}

}  // namespace

// The real window, on a virtual X server of the test's own: the renderer is
// chosen without throwaway windows, and an idle game composes no frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"
#include "tests/support/xvfb_display.h"

namespace {

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_.ok()) GTEST_SKIP() << "needs Xvfb (apt-get install xvfb)";
        // The tests run with the offscreen driver; this one wants X.
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override { unsetenv("KELM_RENDERER"); }

    static kelm_test::XvfbDisplay xvfb_;
};
kelm_test::XvfbDisplay RealWindow::xvfb_;

TEST_F(RealWindow, RendererChoiceCreatesAndMapsOneWindow) {
    // No choice: the machine's guess. Forced software. Forced OpenGL (here
    // the X server's emulated one), when the display offers it.
    for (const char* renderer : {"", "software", "accelerated"}) {
        SCOPED_TRACE(std::string("KELM_RENDERER=") + renderer);
        setenv("KELM_RENDERER", renderer, 1);
        int started = -1;
        const kelm_test::WindowCount count = kelm_test::CountTopLevelWindows([&] {
            started = platform::Start();
            for (int i = 0; i < 3 && started == 0; ++i) {
                platform::ClearScreen();
                platform::DrawBox(10, 10, 100, 100, 0xFF0000, true);
                platform::Flip();
                platform::PumpMessages();
            }
        });
        platform::Shutdown();
        if (started != 0 && std::string(renderer) == "accelerated") continue;
        ASSERT_EQ(started, 0);
        EXPECT_EQ(count.created, 1);
        EXPECT_EQ(count.mapped, 1);
    }
}

// Once the first line is typed out, nothing on screen moves: the game runs
// its frames at the usual pace and composes none of them.
TEST_F(RealWindow, IdleGameLineComposesNoFrames) {
    StartUp();
    ASSERT_FALSE(platform::IsShutDown());
    {
        SceneMgr scenes;
        scenes.Initialize();
        LoadRequestSlot = -1;
        scenes.ChangeScene(SceneId::Game);
        for (int i = 0; i < 1200 && (i < 5 || TypingRow != -1); ++i) ASSERT_TRUE(RunFramePass(scenes));
        ASSERT_EQ(TypingRow, -1);
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(RunFramePass(scenes));
        const long before = platform::headless::FramesShown();
        for (int i = 0; i < 90; ++i) ASSERT_TRUE(RunFramePass(scenes));
        EXPECT_EQ(platform::headless::FramesShown() - before, 0);
        DropKeptCatalogue();
    }
    platform::Shutdown();
}

}  // namespace

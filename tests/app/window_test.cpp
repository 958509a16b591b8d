// The real window, on a virtual X server of the test's own: the renderer is
// chosen without throwaway windows, and an idle game composes no frames.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell.h"
#include "scene/s_load.h"
#include "app/scene_factory.h"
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
        SceneMgr scenes(CreateScene);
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

// Every duration in the game is counted in frames: however fast a frame is
// drawn, or skipped because it repeats, a window shows at most 60 a second.
// The first is due at once, so N flips from the start take (N-1)/60 s or
// more; only this lower bound is checked, so a busy machine cannot fail it.
TEST_F(RealWindow, FlipsKeepSixtyFramesASecond) {
    constexpr int kFlips = 30;
    for (const bool repeats : {false, true}) {
        SCOPED_TRACE(repeats ? "every frame the same" : "every frame new");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(platform::Start(), 0);
        for (int i = 0; i < kFlips; ++i) {
            platform::ClearScreen();
            platform::DrawBox(10, 10, 100, 100, repeats ? 0xFF0000 : 0x010000 * i, true);
            ASSERT_EQ(platform::Flip(), 0);
            platform::PumpMessages();
        }
        const auto took = std::chrono::steady_clock::now() - start;
        platform::Shutdown();
        EXPECT_GE(took, std::chrono::nanoseconds((kFlips - 1) * (1'000'000'000 / 60)))
            << std::chrono::duration<double>(took).count() << " s";
    }
}

// What the child's exit status is when its frame loop ended by itself.
constexpr int kLoopEnded = 7;

// Forks a child that plays the title in a window until its frame loop ends,
// then shuts down and exits with kLoopEnded. Returns the child once it has
// drawn its first frames; -1 when it could not get that far.
pid_t StartGameInChild() {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        StartUp();
        SceneMgr scenes(CreateScene);
        scenes.Initialize();
        for (int i = 0; i < 5; ++i) RunFramePass(scenes);
        const char up = 1;
        (void)!write(ready[1], &up, 1);
        while (RunFramePass(scenes)) {
        }
        platform::Shutdown();
        _exit(kLoopEnded);
    }
    close(ready[1]);
    char up = 0;
    const bool started = child > 0 && read(ready[0], &up, 1) == 1;
    close(ready[0]);
    if (!started && child > 0) waitpid(child, nullptr, 0);
    return started ? child : -1;
}

// The X server going away under the game (Xlib then ends the program from
// its I/O error handler) ends it with an exit status, not an abort.
TEST_F(RealWindow, LosingTheDisplayEndsTheGameWithoutAnAbort) {
    const std::string shared = getenv("DISPLAY");
    kelm_test::XvfbDisplay own;  // points DISPLAY at itself
    ASSERT_TRUE(own.ok());
    const pid_t child = StartGameInChild();
    own.Stop();
    setenv("DISPLAY", shared.c_str(), 1);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Stopped by the system (Ctrl+C, a kill, the terminal closed), the game
// leaves its frame loop and ends as after Exit, not in the middle of a frame.
TEST_F(RealWindow, StopSignalsEndTheFrameLoop) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const pid_t child = StartGameInChild();
        ASSERT_GT(child, 0);
        kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), kLoopEnded);
    }
}

}  // namespace

// The real window, on a virtual X server of the test's own: the renderer is
// chosen without throwaway windows, and an idle game composes no frames.
#include <SDL.h>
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
#include "platform/sdl/display.h"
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

// What the system sends for a key, as the message pump takes it.
void PressKey(SDL_Keycode key, Uint16 modifiers) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(platform::sdl::Window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
}

// Runs frames until the window has the size (X answers a change in its own
// time), at most two seconds of them.
bool WindowBecomes(int w, int h) {
    int ww = 0, wh = 0;
    for (int i = 0; i < 120; ++i) {
        platform::ClearScreen();
        platform::Flip();
        platform::PumpMessages();
        SDL_GetWindowSize(platform::sdl::Window(), &ww, &wh);
        if (ww == w && wh == h) return true;
    }
    ADD_FAILURE() << "the window is " << ww << "x" << wh << ", not " << w << "x" << h;
    return false;
}

// The cursor at a point of the window, in the drawing area's pixels.
void CursorAt(int wx, int wy, int* x, int* y) {
    SDL_WarpMouseInWindow(platform::sdl::Window(), wx, wy);
    platform::PumpMessages();
    platform::GetMousePosition(x, y);
}

// Alt+Enter and F11 put the window on the whole screen (1024x768 here) and
// back; the picture is letterboxed into it, and the cursor still lands on
// the drawing area's pixels. Other keys, and Alt with Ctrl, do nothing.
TEST_F(RealWindow, AltEnterAndF11PutTheWindowOnTheWholeScreenAndBack) {
    ASSERT_EQ(platform::Start(), 0);
    ASSERT_TRUE(WindowBecomes(640, 480));
    const struct {
        const char* what;
        SDL_Keycode key;
        Uint16 modifiers;
        bool toggles;
    } keys[] = {
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Alt+Enter on the keypad", SDLK_KP_ENTER, KMOD_RALT, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false},
        {"Ctrl+Alt+Enter", SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, false},
        {"F10", SDLK_F10, KMOD_NONE, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        PressKey(k.key, k.modifiers);
        if (!k.toggles) {
            ASSERT_TRUE(WindowBecomes(640, 480));
            continue;
        }
        ASSERT_TRUE(WindowBecomes(1024, 768));
        // 1024x768 is 640x480 times 1.6 exactly: no bars.
        int x = 0, y = 0;
        CursorAt(512, 384, &x, &y);
        EXPECT_EQ(x, 320);
        EXPECT_EQ(y, 240);
        CursorAt(1023, 767, &x, &y);
        EXPECT_EQ(x, 639);
        EXPECT_EQ(y, 479);
        PressKey(k.key, k.modifiers);
        ASSERT_TRUE(WindowBecomes(640, 480));
        CursorAt(320, 240, &x, &y);
        EXPECT_EQ(x, 320);
        EXPECT_EQ(y, 240);
    }
    platform::Shutdown();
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

// The mouse buttons of a real window, through SDL's event queue and the real
// frame loop: a press and release that both come between two frames (a
// touchpad tap, `xdotool click`) still make one click. Headless mode cannot be
// turned off again in a process, so these tests have a binary of their own;
// the window is offscreen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell.h"
#include "scene/mouse_input.h"
#include "app/scene_factory.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

namespace {

class WindowTaps : public testing::Test {
protected:
    void SetUp() override {
        StartUp();
        ASSERT_FALSE(platform::IsShutDown());
        scenes = new SceneMgr(CreateScene);
        scenes->Initialize();
        InputState = {};
        ASSERT_TRUE(RunFramePass(*scenes));
        ASSERT_EQ(InputState.MouseLeftFrames, 0) << "no button is down at the start";
    }
    void TearDown() override {
        platform::Shutdown();
        delete scenes;
    }

    // Queues what a real click sends: the press, then the release. SDL's own
    // idea of the buttons held is not touched, exactly as when both arrive
    // between two frames.
    static void Tap(Uint8 button) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }

    SceneMgr* scenes = nullptr;
};

// Each string is what happens before one frame pass: l and r tap the left
// and right buttons, m the middle one, p pumps the messages once more before
// the pass (as a wait inside a frame might).
TEST_F(WindowTaps, ATapBetweenTwoFramesIsOneClick) {
    const struct Case {
        const char* what;
        std::vector<std::string> beforeEachPass;
        std::vector<int> left, right;  // the counters after each pass
    } cases[] = {
        {"left tap", {"l", "", ""}, {1, 0, 0}, {0, 0, 0}},
        {"right tap", {"r", "", ""}, {0, 0, 0}, {1, 0, 0}},
        {"both in one frame", {"lr", ""}, {1, 0}, {1, 0}},
        {"two taps in one frame are one click", {"ll", "", ""}, {1, 0, 0}, {0, 0, 0}},
        {"a tap, a quiet frame, a tap: two clicks", {"l", "", "l", ""}, {1, 0, 1, 0}, {0, 0, 0, 0}},
        {"pumped twice before the frame reads", {"lp", ""}, {1, 0}, {0, 0}},
        {"the middle button is no click", {"m", ""}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (size_t pass = 0; pass < c.beforeEachPass.size(); ++pass) {
            for (char step : c.beforeEachPass[pass]) {
                if (step == 'l') Tap(SDL_BUTTON_LEFT);
                if (step == 'r') Tap(SDL_BUTTON_RIGHT);
                if (step == 'm') Tap(SDL_BUTTON_MIDDLE);
                if (step == 'p') {
                    ASSERT_EQ(platform::PumpMessages(), 0);
                }
            }
            ASSERT_TRUE(RunFramePass(*scenes));
            EXPECT_EQ(InputState.MouseLeftFrames, c.left[pass]) << c.what << ", pass " << pass;
            EXPECT_EQ(InputState.MouseRightFrames, c.right[pass]) << c.what << ", pass " << pass;
        }
    }
}

}  // namespace

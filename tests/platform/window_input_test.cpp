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

    // What SDL sends for a finger on a touch screen (x, y from 0 to 1 across
    // the window).
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A left press as the system or SDL sends it beside a touch: SDL's own is
    // marked as the touch's, some systems' are not.
    static void MousePress(Uint32 which) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.clicks = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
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

// Each string is what happens before one frame pass: d, m and u are the
// first finger landing at (0.5, 0.8), moving to (0.5, 0.4) and lifting where
// it is, D and
// U a second finger at (0.2, 0.2); t is SDL's own press for a touch, s a
// system's press that SDL does not mark.
TEST_F(WindowTaps, AFingerIsReadFromTouchEventsAlone) {
    const struct Case {
        const char* what;
        std::vector<std::string> beforeEachPass;
        std::vector<int> left, wheel;  // the left counter and the notches after each pass
    } cases[] = {
        {"a tap clicks as the finger lifts", {"d", "u", ""}, {0, 1, 0}, {0, 0, 0}},
        {"a tap between two frames", {"du", ""}, {1, 0}, {0, 0}},
        {"SDL's press for the touch is not a click", {"dt", "", "u", ""}, {0, 0, 1, 0}, {0, 0, 0, 0}},
        {"nor is a system's press pumped with the finger", {"sd", "", "u"}, {0, 0, 1}, {0, 0, 0}},
        {"a swipe up turns the wheel away", {"d", "m", "u"}, {0, 0, 0}, {0, 4, 0}},
        {"two fingers click nothing", {"dD", "uU", ""}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        float y = 0.8f;
        for (size_t pass = 0; pass < c.beforeEachPass.size(); ++pass) {
            for (char step : c.beforeEachPass[pass]) {
                if (step == 'd') Finger(SDL_FINGERDOWN, 1, 0.5f, y = 0.8f);
                if (step == 'm') Finger(SDL_FINGERMOTION, 1, 0.5f, y = 0.4f);
                if (step == 'u') Finger(SDL_FINGERUP, 1, 0.5f, y);
                if (step == 'D') Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f);
                if (step == 'U') Finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
                if (step == 't') MousePress(SDL_TOUCH_MOUSEID);
                if (step == 's') MousePress(0);
            }
            ASSERT_TRUE(RunFramePass(*scenes));
            EXPECT_EQ(InputState.MouseLeftFrames, c.left[pass]) << c.what << ", pass " << pass;
            EXPECT_EQ(InputState.MouseRightFrames, 0) << c.what << ", pass " << pass;
            EXPECT_EQ(InputState.WheelDelta, c.wheel[pass]) << c.what << ", pass " << pass;
        }
    }
}

TEST_F(WindowTaps, AFingerHeldStillClicksRightAndTakesTheCursor) {
    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    ASSERT_TRUE(RunFramePass(*scenes));
    EXPECT_EQ(InputState.MouseX, 160);
    EXPECT_EQ(InputState.MouseY, 240);
    EXPECT_EQ(InputState.MouseRightFrames, 0);
    // The gestures keep SDL's clock; a long press is half a second of it.
    SDL_Delay(550);
    ASSERT_TRUE(RunFramePass(*scenes));
    EXPECT_EQ(InputState.MouseRightFrames, 1);
    EXPECT_EQ(InputState.MouseLeftFrames, 0);
    Finger(SDL_FINGERUP, 1, 0.25f, 0.5f);
    ASSERT_TRUE(RunFramePass(*scenes));
    EXPECT_EQ(InputState.MouseRightFrames, 0);
    EXPECT_EQ(InputState.MouseLeftFrames, 0) << "lifting after a long press clicks nothing";
}

}  // namespace

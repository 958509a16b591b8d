// The mouse as the frame loop samples it: scripted in headless mode, and the
// window-to-picture mapping through the letterbox.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl/letterbox.h"
#include "tests/platform/graphics_support.h"

namespace {

// Feeds scripted mouse input in through the headless calls and reads it back through the platform
// calls. Wheel turns are fractions that add up between reads, and a consuming read takes the whole
// notches and leaves the rest. The letterbox test needs no screen: it fits a 640x480 area into a
// window and maps window points into it.
class Input : public kelm_test::HeadlessScreen {};

// Each step turns the wheel, then reads with consume set.
TEST_F(Input, WheelCarriesTheRemainderBelowOneNotch) {
    // turns[i] is added just before reads[i] is taken, so both lists need the same length. For
    // -1.5 then 0.5, the first read gives -1 and leaves -0.5, and the second finds 0.
    struct Case {
        const char* what;
        std::vector<double> turns;
        std::vector<int> reads;
    } cases[] = {
        {"two halves make a notch", {0.5, 0.5}, {0, 1}},
        {"towards zero, remainder kept", {-1.5, 0.5}, {-1, 0}},
        {"remainder of the other sign", {-1.5, 1.0}, {-1, 0}},
        {"two notches in one frame", {2.0, 0.0}, {2, 0}},
        {"thirds add up exactly", {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0, 0, 1}},
        {"away and back", {0.75, -0.75, -1.0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        platform::Shutdown();  // forgets the last case's remainder
        ASSERT_EQ(platform::Start(), 0);
        for (size_t i = 0; i < c.turns.size(); ++i) {
            platform::headless::AddWheel(c.turns[i]);
            EXPECT_EQ(platform::GetWheelNotches(true), c.reads[i]) << c.what << ", read " << i;
        }
    }
}

TEST_F(Input, WheelReadWithoutConsumeLeavesTheNotches) {
    platform::headless::AddWheel(1.5);
    EXPECT_EQ(platform::GetWheelNotches(false), 1);
    EXPECT_EQ(platform::GetWheelNotches(false), 1);
    EXPECT_EQ(platform::GetWheelNotches(true), 1);
    platform::headless::AddWheel(0.5);
    // The consuming read took 1 of the 1.5, so 0.5 was left and this half completes a notch.
    EXPECT_EQ(platform::GetWheelNotches(true), 1);
}

TEST_F(Input, ScriptedMouseIsWhatTheGameReads) {
    // Both coordinates lie outside the 640x480 area and must come back unclamped.
    platform::headless::SetMousePosition(-3, 700);
    platform::headless::SetMouseButtons(platform::MouseLeft | platform::MouseRight);
    int x = 0, y = 0;
    platform::GetMousePosition(&x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 700);
    EXPECT_EQ(platform::GetMouseButtons(), 3);
    platform::headless::SetMouseButtons(0);
    EXPECT_EQ(platform::GetMouseButtons(), 0);
}

TEST(Letterbox, WindowPointsMapIntoTheDrawingArea) {
    struct Case {
        const char* what;
        int windowW, windowH, wx, wy, x, y;
    } cases[] = {
        {"same size", 640, 480, 10, 20, 10, 20},
        {"same size, bottom right", 640, 480, 639, 479, 639, 479},
        {"twice the size", 1280, 960, 1279, 1, 639, 0},
        {"bars left and right, in the left bar", 1280, 480, 319, 10, -1, 10},
        {"bars left and right, first pixel", 1280, 480, 320, 10, 0, 10},
        {"bars left and right, past the picture", 1280, 480, 960, 10, 640, 10},
        {"bars above and below, in the top bar", 640, 960, 5, 239, 5, -1},
        {"bars above and below, bottom edge", 640, 960, 5, 719, 5, 479},
        {"bars above and below, below the picture", 640, 960, 5, 720, 5, 480},
        {"outside the window", 640, 480, -40, 500, -40, 500},
    };
    for (const Case& c : cases) {
        // A 1280x480 window holds the area at scale 1 with bars of 320 on each side, so x 319
        // gives -1 and 960 gives 640. At twice the size, 1279 / 2 rounds down to 639.
        platform::sdl::Letterbox box =
            platform::sdl::FitDrawingArea(c.windowW, c.windowH, 640, 480);
        int x = 0, y = 0;
        platform::sdl::WindowToArea(box, c.wx, c.wy, &x, &y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

}  // namespace

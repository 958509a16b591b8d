// The mouse as every scene sees it: hold counters and whole wheel notches.
#include <gtest/gtest.h>

#include <vector>

#include "scene/mouse_input.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Gives each test a freshly started headless platform and a cleared InputState, which is global
// and would otherwise carry counters from one test into the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Enable();
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(platform::Start(), 0);
        InputState = {};
    }
    void TearDown() override { platform::Shutdown(); }
};

// The three vectors are read with the same index, so they must have equal lengths.
struct ButtonCase {
    const char* name;
    std::vector<int> masks;  // buttons held in each sampled frame
    std::vector<int> left, right;  // expected counters after each sample
};

TEST_F(InputTest, HoldCountersCountFramesAndDropToZeroOnRelease) {
    const int L = platform::MouseLeft, R = platform::MouseRight;
    const ButtonCase cases[] = {
        {"held left counts up, one click", {L, L, L, 0, L}, {1, 2, 3, 0, 1}, {0, 0, 0, 0, 0}},
        {"both pressed in one frame", {L | R, L | R, R}, {1, 2, 0}, {1, 2, 3}},
        {"right alone", {0, R, 0}, {0, 0, 0}, {0, 1, 0}},
    };
    for (const ButtonCase& c : cases) {
        // The first case ends with left still held at 1; without this, the second would begin at
        // 2.
        InputState = {};
        for (size_t i = 0; i < c.masks.size(); ++i) {
            platform::headless::SetMouseButtons(c.masks[i]);
            EXPECT_EQ(UpdateMouseInput(), 0);
            EXPECT_EQ(InputState.MouseLeftFrames, c.left[i]) << c.name << ", frame " << i;
            EXPECT_EQ(InputState.MouseRightFrames, c.right[i]) << c.name << ", frame " << i;
        }
    }
}

TEST_F(InputTest, WheelGivesWholeNotchesAndCarriesTheRemainder) {
    struct Step {
        double turned;
        int delta;
    };
    const Step steps[] = {
        {0.5, 0},   {0.5, 1},   // two halves make one notch
        {2.0, 2},   {0.0, 0},   // two notches in one frame
        {-0.7, 0},  {-0.7, -1}, // towards the user; -0.4 left over
        {0.4, 0},               // which this cancels exactly
        {1.25, 1},  {0.75, 1},
    };
    // InputState is not cleared between steps, so their order matters. Part notches are cut
    // towards zero: -0.7 gives 0, and the next -0.7 makes -1.4, which gives -1. Later 1.25 gives 1
    // and keeps 0.25, which 0.75 completes.
    for (const Step& s : steps) {
        platform::headless::AddWheel(s.turned);
        UpdateMouseInput();
        EXPECT_EQ(InputState.WheelDelta, s.delta) << "after turning " << s.turned;
    }
}

TEST_F(InputTest, PositionsOutsideTheDrawingAreaReachTheScenesUnchanged) {
    // Each point is outside on one side only: left, right, bottom, then top. In a 640 by 480 area,
    // x 640 and y 480 are the first positions out, so clamping to 639 or 479 would fail here.
    const int points[][2] = {{-5, 10}, {640, 479}, {0, 480}, {639, -1}};
    for (const auto& p : points) {
        platform::headless::SetMousePosition(p[0], p[1]);
        UpdateMouseInput();
        EXPECT_EQ(InputState.MouseX, p[0]);
        EXPECT_EQ(InputState.MouseY, p[1]);
    }
}

}  // namespace

// The size the window opens at, from the display's scale and the room the
// desktop leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/window_size.h"

namespace {

// Runs a table of display scales and desktop rooms through StartingWindowSize for a 640x480
// picture and compares both sides of the result. Fractions are dropped: 1.33 gives 851.2 by 638.4,
// so 851x638. Where the room is too small the tighter side decides: scale 2.0 in 1920x900 wants
// 1280x960, takes height 900, and the width follows as 900 * 640 / 480 = 1200.
TEST(StartingWindowSize, IsTheDisplaysScaleTimes640x480RoundedDownToWhatFits) {
    const struct {
        const char* what;
        double scale;
        int roomW, roomH;
        int w, h;
    } cases[] = {
        {"100 %", 1.0, 1920, 1040, 640, 480},
        {"125 %", 120.0 / 96, 1920, 1040, 800, 600},
        {"150 %", 144.0 / 96, 1920, 1040, 960, 720},
        {"200 %", 192.0 / 96, 2560, 1380, 1280, 960},
        {"200 % on a screen too low for 960 rows: as high as fits, shape kept", 2.0, 1920, 900, 1200, 900},
        {"200 % on a narrow screen: as wide as fits", 2.0, 1000, 1400, 1000, 750},
        {"300 % on a 4K laptop", 3.0, 3840, 2100, 1920, 1440},
        {"a scale that is not a whole step", 1.33, 1920, 1040, 851, 638},
        {"an unknown room", 2.0, 0, 0, 1280, 960},
        {"an unknown scale", 0.0, 1920, 1040, 640, 480},
        {"a scale below 100 % (a display that reports 72 dots an inch)", 0.75, 1920, 1040, 640, 480},
        {"a scale that is not a number", std::nan(""), 1920, 1040, 640, 480},
        {"a screen smaller than the picture", 1.0, 600, 400, 533, 400},
    };
    for (const auto& c : cases) {
        const platform::sdl::WindowSize size = platform::sdl::StartingWindowSize(c.scale, c.roomW, c.roomH, 640, 480);
        EXPECT_EQ(size.w, c.w) << c.what;
        EXPECT_EQ(size.h, c.h) << c.what;
        // A room of 0 counts as unknown, so the fit is not checked there: 1280x960 could not lie
        // within 0x0.
        EXPECT_TRUE(c.roomW <= 0 || (size.w <= c.roomW && size.h <= c.roomH)) << c.what;
    }
}

}  // namespace

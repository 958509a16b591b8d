// A frame drawn exactly as the one on screen is not shown again, and every
// change that makes the window's pixels stale is: the flip counted by
// FramesShown, headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/graphics_support.h"

namespace {

using platform::headless::FramesShown;

class FrameSkip : public kelm_test::HeadlessScreen {
protected:
    // The same draws every time: a picture and a box over it.
    long Frame() {
        const long before = FramesShown();
        platform::ClearScreen();
        platform::DrawPicture(0, 0, picture_, false);
        platform::DrawBox(20, 20, 40, 40, 0x336699, true);
        EXPECT_EQ(platform::Flip(), 0);
        EXPECT_EQ(platform::PumpMessages(), 0);
        return FramesShown() - before;
    }
    int picture_ = 0;
};

TEST_F(FrameSkip, AFrameIsShownAgainOnlyWhenTheWindowWouldChange) {
    int frames[2] = {};
    const struct {
        const char* what;
        std::function<void()> change;
        bool shown;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"debug text printed", [] { platform::DebugPrint("MMMM\n"); }, true},
        // The overlay empties while the number of lines ever printed stays.
        {"debug text cleared", [] { platform::ClearDebugText(); }, true},
        // The sheet's other frame gets its texture when it is first drawn,
        // right after this frame's is destroyed, and may be given the same
        // address: the draws would then compare equal while the pixels differ.
        {"picture replaced in place",
         [&] {
             platform::ReleasePicture(picture_);
             picture_ = frames[1];
         },
         true},
        {"window exposed",
         [] {
             SDL_Event event{};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_EXPOSED;
             ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
             EXPECT_EQ(platform::PumpMessages(), 0);
         },
         true},
    };
    ASSERT_TRUE(std::filesystem::exists("resource/default.dft")) << "run in the game folder (build/game)";
    // A red square beside a blue one.
    std::vector<kelm_test::Argb> sheet(32 * 16, 0xFFFF0000);
    for (int y = 0; y < 16; ++y) std::fill_n(sheet.begin() + y * 32 + 16, 16, 0xFF0000FF);
    ASSERT_TRUE(kelm_test::WritePng(Path("squares.png"), 32, 16, sheet));
    ASSERT_EQ(platform::LoadDividedPicture(Path("squares.png").c_str(), 2, 2, 1, 16, 16, frames), 0);
    picture_ = frames[0];
    platform::DebugPrint("MMMM");
    // The start queued a clear of its own, so the first frame differs from
    // the second.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Frame(), 0) << "the frame before the change is the shown one again";
        c.change();
        EXPECT_EQ(Frame(), c.shown ? 1 : 0);
        EXPECT_EQ(Frame(), 0) << "once shown, the changed frame is not shown again";
    }
    EXPECT_EQ(platform::headless::ReadPixel(5, 5), 0x0000FF) << "the replaced picture is the one drawn";
}

}  // namespace

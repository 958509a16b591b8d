// Start, flip, screenshots and shutdown, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/graphics_support.h"
#include "tests/support/png_pixels.h"

namespace {

using platform::headless::ReadPixel;

class Lifecycle : public kelm_test::HeadlessScreen {};

// What the frame loop relies on to end after the title's Exit button.
TEST_F(Lifecycle, AfterShutdownEverythingIsIgnoredAndFlipFails) {
    ASSERT_TRUE(kelm_test::WritePng(Path("p.png"), 2, 2, std::vector<kelm_test::Argb>(4, 0xFFFFFFFF)));
    int picture = platform::LoadPicture(Path("p.png").c_str());
    ASSERT_GT(picture, 0);
    platform::Shutdown();

    EXPECT_TRUE(platform::IsShutDown());
    EXPECT_EQ(platform::Flip(), -1);
    EXPECT_EQ(platform::PumpMessages(), -1);
    EXPECT_EQ(platform::ClearScreen(), -1);
    EXPECT_EQ(platform::LoadPicture(Path("p.png").c_str()), -1);
    int frames[2] = {7, 7};
    EXPECT_EQ(platform::LoadDividedPicture(Path("p.png").c_str(), 2, 2, 1, 1, 1, frames), -1);
    EXPECT_EQ(frames[0], -1);
    EXPECT_EQ(frames[1], -1);
    EXPECT_EQ(platform::FileOpen(Path("p.png").c_str()), 0);
    EXPECT_EQ(ReadPixel(0, 0), -1);
    EXPECT_FALSE(platform::headless::SaveScreenshot(Path("shot.png").c_str()));
    // Drawing, as the title's Draw still does in the pass that shut down.
    platform::SetBlendMode(platform::Blend::Alpha, 128);
    platform::SetBrightness(10, 10, 10);
    platform::DrawPicture(0, 0, picture, false);
    platform::DrawBox(0, 0, 640, 480, 0xFFFFFF, true);
    platform::ReleasePicture(picture);

    platform::Shutdown();
    platform::Shutdown();
    EXPECT_TRUE(platform::IsShutDown());
}

// A new start after a shutdown begins with nothing left of the old one: a
// black buffer, no blend mode or brightness, no old handles.
TEST_F(Lifecycle, StartAfterShutdownBeginsClean) {
    ASSERT_TRUE(kelm_test::WritePng(Path("p.png"), 2, 2, std::vector<kelm_test::Argb>(4, 0xFFFFFFFF)));
    int old = platform::LoadPicture(Path("p.png").c_str());
    platform::SetBlendMode(platform::Blend::Alpha, 64);
    platform::SetBrightness(0, 0, 0);
    platform::DrawPicture(0, 0, old, false);
    platform::Shutdown();

    ASSERT_EQ(platform::Start(), 0);
    EXPECT_FALSE(platform::IsShutDown());
    EXPECT_EQ(ReadPixel(0, 0), 0x000000);
    platform::DrawPicture(0, 0, old, false);
    EXPECT_EQ(ReadPixel(0, 0), 0x000000) << "a handle from before the shutdown names nothing";
    int fresh = platform::LoadPicture(Path("p.png").c_str());
    platform::DrawPicture(0, 0, fresh, false);
    EXPECT_EQ(ReadPixel(0, 0), 0xFFFFFF) << "opaque at full brightness again";
}

// The frame stays readable across the flip that shows it; the loop's clear
// then starts the next one black.
TEST_F(Lifecycle, FlipShowsTheFrameAndClearStartsTheNext) {
    platform::DrawBox(0, 0, 10, 10, 0x123456, true);
    EXPECT_EQ(ReadPixel(5, 5), 0x123456);
    EXPECT_EQ(platform::Flip(), 0);
    EXPECT_EQ(platform::PumpMessages(), 0);
    EXPECT_EQ(ReadPixel(5, 5), 0x123456);
    EXPECT_EQ(platform::ClearScreen(), 0);
    EXPECT_EQ(ReadPixel(5, 5), 0x000000);
    platform::DrawBox(0, 0, 10, 10, 0x654321, true);
    EXPECT_EQ(ReadPixel(5, 5), 0x654321) << "a read after more drawing sees it";
}

TEST_F(Lifecycle, ScreenshotIsThe640x480Frame) {
    platform::DrawBox(0, 0, 640, 480, 0x204080, true);
    platform::DrawBox(639, 479, 640, 480, 0xFF0000, true);
    ASSERT_TRUE(platform::headless::SaveScreenshot(Path("shot.png").c_str()));
    PngPixels shot;
    ASSERT_TRUE(ReadPng(Path("shot.png"), &shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.Rgb(0, 0), 0x204080);
    EXPECT_EQ(shot.Rgb(639, 479), 0xFF0000);
    EXPECT_FALSE(platform::headless::SaveScreenshot(Path("no/such/folder/shot.png").c_str()));
}

// The player sees the debug text over every frame, so the tests' view of the
// frame has it too, in the pixels and in the screenshot alike.
TEST_F(Lifecycle, DebugTextIsInTheFrameAsThePlayerSeesIt) {
    // The default font comes with the game data, in the game folder the
    // tests run in.
    ASSERT_TRUE(std::filesystem::exists("resource/default.dft"))
        << "run in the game folder (build/game)";
    auto inkInCorner = [] {
        int ink = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 64; ++x) ink += ReadPixel(x, y) != 0;
        return ink;
    };
    EXPECT_EQ(inkInCorner(), 0);
    platform::DebugPrint("MMMM");
    EXPECT_GT(inkInCorner(), 0);
    ASSERT_TRUE(platform::headless::SaveScreenshot(Path("shot.png").c_str()));
    PngPixels shot;
    ASSERT_TRUE(ReadPng(Path("shot.png"), &shot));
    ASSERT_EQ(shot.width, 640);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(shot.Rgb(x, y), ReadPixel(x, y)) << x << "," << y;

    // Next frame: cleared, and the text is there again, not drawn twice over.
    std::vector<long> before;
    for (int x = 0; x < 64; ++x) before.push_back(ReadPixel(x, 8));
    platform::Flip();
    platform::ClearScreen();
    for (int x = 0; x < 64; ++x) EXPECT_EQ(ReadPixel(x, 8), before[x]) << "x " << x;
}

TEST_F(Lifecycle, ReadPixelOutsideTheScreenIsMinusOne) {
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}})
        EXPECT_EQ(ReadPixel(x, y), -1) << x << "," << y;
}

}  // namespace

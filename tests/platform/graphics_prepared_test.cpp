// Frames decoded ahead by the background worker draw exactly as frames
// decoded by their own draw, whatever the worker is doing when they are
// drawn or released. A build without threads (the browser's) runs them too:
// there every frame is decoded by its draw, and asking for one ahead holds
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl/frame_preparer.h"
#include "tests/platform/graphics_support.h"

namespace {

using kelm_test::Argb;
using platform::sdl::kDecodeAhead;

constexpr int kCellW = 200, kCellH = 150, kPerRow = 3, kRows = 3, kCells = kPerRow * kRows;

// Noise with alpha, different in every cell, row and column: a row or a
// column out of place, or a cell from the wrong place, changes the pixels.
std::vector<Argb> NoisySheet(int w, int h) {
    std::vector<Argb> pixels(static_cast<size_t>(w) * h);
    uint32_t seed = 12345;
    for (Argb& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    return pixels;
}

std::vector<long> Screen() {
    std::vector<long> screen;
    screen.reserve(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen.push_back(platform::headless::ReadPixel(x, y));
    return screen;
}

class PreparedPictures : public kelm_test::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        ASSERT_TRUE(kelm_test::WritePng(Path("sheet.png"), kCellW * kPerRow, kCellH * kRows,
                                        NoisySheet(kCellW * kPerRow, kCellH * kRows)));
    }
    std::vector<int> LoadSheet() {
        std::vector<int> frames(kCells);
        EXPECT_EQ(platform::LoadDividedPicture(Path("sheet.png").c_str(), kCells, kPerRow, kRows, kCellW,
                                               kCellH, frames.data()),
                  0);
        return frames;
    }
    // The screen with the frame drawn over white, blended by its alpha, and
    // opaque beside it.
    std::vector<long> Drawn(int frame) {
        platform::ClearScreen();
        platform::DrawBox(0, 0, 640, 480, platform::MakeColour(255, 255, 255), true);
        platform::DrawPicture(0, 0, frame, true);
        platform::DrawPicture(kCellW + 10, 0, frame, false);
        return Screen();
    }
};

// Three copies of one sheet: one never prepared, one prepared and finished
// before its draws, one prepared and drawn at once in an order that makes
// the worker and the draws meet in the middle of the sheet.
TEST_F(PreparedPictures, DrawExactlyAsUnpreparedFramesDo) {
    const std::vector<int> plain = LoadSheet(), ready = LoadSheet(), racing = LoadSheet();
    for (int k = 0; k < kCells; ++k) platform::PreparePicture(ready[k]);
    platform::headless::WaitForPreparedPictures();
    for (int k = kCells - 1; k >= 0; --k) platform::PreparePicture(racing[k]);

    for (int k : {8, 0, 4, 5, 1, 7, 2, 6, 3}) {
        SCOPED_TRACE("frame " + std::to_string(k));
        long decoded = platform::headless::FramesDecodedByDraws();
        const std::vector<long> expected = Drawn(plain[k]);
        ASSERT_NE(expected[0], 0xFFFFFF) << "the frame itself was drawn";
        EXPECT_EQ(platform::headless::FramesDecodedByDraws(), decoded + 1) << "a frame not asked for is decoded";
        decoded = platform::headless::FramesDecodedByDraws();
        EXPECT_TRUE(Drawn(ready[k]) == expected);
        EXPECT_EQ(platform::headless::FramesDecodedByDraws(), decoded + (kDecodeAhead ? 0 : 1))
            << "the prepared frame was decoded again";
        EXPECT_TRUE(Drawn(racing[k]) == expected);
        platform::Flip();
    }
    platform::headless::WaitForPreparedPictures();
    EXPECT_EQ(platform::headless::PreparedPictureBytes(), size_t{0}) << "every frame asked for was drawn";
}

// Releasing a frame, or every frame of its sheet, while the worker is on it
// or before it starts, and shutting down with work queued, leave nothing
// behind that a later draw or load trips over.
TEST_F(PreparedPictures, ReleaseAndShutdownWhilePreparingAreSafe) {
    const std::vector<int> plain = LoadSheet();
    const std::vector<long> lastFrame = Drawn(plain[kCells - 1]);
    for (int round = 0; round < 12; ++round) {
        std::vector<int> frames = LoadSheet();
        for (int k = kCells - 1; k >= 0; --k) platform::PreparePicture(frames[k]);
        if (round % 3 == 1) platform::headless::WaitForPreparedPictures();
        // The first frames go before the last, so the sheet dies mid-queue.
        for (int k = 0; k < kCells - 1; ++k) platform::ReleasePicture(frames[k]);
        if (round % 3 == 2) {
            EXPECT_TRUE(Drawn(frames[kCells - 1]) == lastFrame) << "round " << round;
        }
        platform::ReleasePicture(frames[kCells - 1]);
        // A released handle draws nothing, prepared or not.
        platform::PreparePicture(frames[0]);
        platform::ClearScreen();
        platform::DrawPicture(0, 0, frames[0], false);
        EXPECT_EQ(platform::headless::ReadPixel(0, 0), 0x000000);
    }
    EXPECT_TRUE(Drawn(plain[kCells - 1]) == lastFrame);

    std::vector<int> frames = LoadSheet();
    for (int k = kCells - 1; k >= 0; --k) platform::PreparePicture(frames[k]);
    platform::Shutdown();
    platform::PreparePicture(frames[0]);
    platform::headless::WaitForPreparedPictures();
    EXPECT_EQ(platform::LoadPicture(Path("sheet.png").c_str()), -1);
}

// Asked for far more than it keeps, the platform holds at most its budget
// of pixels for frames not yet drawn, counting frames released while the
// worker is still on them, and nothing once every frame is drawn or
// released. Frames it refused draw all the same.
TEST_F(PreparedPictures, HoldNoMorePixelsThanTheirBudget) {
    constexpr size_t kBudget = size_t{6} << 20;  // the platform's own figure
    constexpr int kW = 400, kH = 300, kAcross = 4, kDown = 5, kFrames = kAcross * kDown;  // 9.6 MB in all
    std::vector<Argb> pixels(static_cast<size_t>(kW) * kAcross * kH * kDown);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<Argb>(i * 2654435761u >> 8);
    ASSERT_TRUE(kelm_test::WritePng(Path("big.png"), kW * kAcross, kH * kDown, pixels));
    const auto load = [&] {
        std::vector<int> frames(kFrames);
        EXPECT_EQ(platform::LoadDividedPicture(Path("big.png").c_str(), kFrames, kAcross, kDown, kW, kH,
                                               frames.data()),
                  0);
        return frames;
    };
    const std::vector<int> released = load(), kept = load();

    for (int k = kFrames - 1; k >= 0; --k) platform::PreparePicture(released[k]);
    if (kDecodeAhead) {
        EXPECT_GT(platform::headless::PreparedPictureBytes(), size_t{0});
    } else {
        EXPECT_EQ(platform::headless::PreparedPictureBytes(), size_t{0});
    }
    EXPECT_LE(platform::headless::PreparedPictureBytes(), kBudget);
    for (int h : released) platform::ReleasePicture(h);
    for (int k = kFrames - 1; k >= 0; --k) platform::PreparePicture(kept[k]);
    EXPECT_LE(platform::headless::PreparedPictureBytes(), kBudget);
    platform::headless::WaitForPreparedPictures();
    EXPECT_LE(platform::headless::PreparedPictureBytes(), kBudget);

    for (int k = 0; k < kFrames; ++k) {
        platform::DrawPicture(0, 0, kept[k], false);
        const size_t corner = static_cast<size_t>(k / kAcross) * kH * kW * kAcross + (k % kAcross) * kW;
        EXPECT_EQ(platform::headless::ReadPixel(0, 0), static_cast<long>(pixels[corner] & 0xFFFFFF)) << k;
        EXPECT_LE(platform::headless::PreparedPictureBytes(), kBudget);
        platform::Flip();
    }
    platform::headless::WaitForPreparedPictures();
    EXPECT_EQ(platform::headless::PreparedPictureBytes(), size_t{0});
}

// A frame whose texture is still kept from an earlier line, asked for again
// because its line comes next, is not the one the textures budget lets go
// when the frames decoded ahead of it arrive: older ones go first.
TEST_F(PreparedPictures, AFrameAskedForAgainKeepsItsTexture) {
    if (!kDecodeAhead) GTEST_SKIP() << "without threads no frame is decoded ahead to overflow the budget";
    constexpr size_t kTextureBudget = size_t{24} << 20;  // the platform's own figure
    constexpr int kW = 400, kH = 300, kAcross = 4, kDown = 5, kFrames = kAcross * kDown;
    constexpr size_t kFrameBytes = size_t{kW} * kH * 4;
    ASSERT_TRUE(kelm_test::WritePng(Path("big.png"), kW * kAcross, kH * kDown,
                                    NoisySheet(kW * kAcross, kH * kDown)));
    std::vector<int> frames;
    for (int copy = 0; copy < 4; ++copy) {
        std::vector<int> sheet(kFrames);
        ASSERT_EQ(platform::LoadDividedPicture(Path("big.png").c_str(), kFrames, kAcross, kDown, kW, kH,
                                               sheet.data()),
                  0);
        frames.insert(frames.end(), sheet.begin(), sheet.end());
    }
    // The first frame drawn, then others until the budget is all but full.
    const size_t filling = kTextureBudget / kFrameBytes - 1;
    for (size_t k = 0; k < filling; ++k) {
        platform::DrawPicture(0, 0, frames[k], false);
        platform::Flip();
    }
    const int asked = frames[0];
    platform::PreparePicture(asked);
    // Decoded ahead and made textures one a frame, they overflow the budget.
    for (size_t k = filling; k < filling + 4; ++k) platform::PreparePicture(frames[k]);
    platform::headless::WaitForPreparedPictures();
    for (int k = 0; k < 4; ++k) platform::Flip();

    const long decoded = platform::headless::FramesDecodedByDraws();
    platform::DrawPicture(0, 0, asked, false);
    EXPECT_EQ(platform::headless::FramesDecodedByDraws(), decoded) << "the asked-for frame was decoded again";
    platform::DrawPicture(0, 0, frames[1], false);
    EXPECT_EQ(platform::headless::FramesDecodedByDraws(), decoded + 1) << "the budget was not overflowed";
}

}  // namespace

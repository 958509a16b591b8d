// Pictures and boxes drawn for real by the software renderer, checked pixel
// by pixel in the back buffer.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/graphics_support.h"

namespace {

using kelm_test::ColourNear;
using platform::headless::ReadPixel;

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;

class Pictures : public kelm_test::HeadlessScreen {
protected:
    // A one-colour picture of w x h.
    int Solid(const char* name, int w, int h, kelm_test::Argb colour) {
        std::string path = Path(name);
        EXPECT_TRUE(kelm_test::WritePng(path, w, h, std::vector<kelm_test::Argb>(w * h, colour)));
        return platform::LoadPicture(path.c_str());
    }
    void WhiteBackground() {
        platform::DrawBox(0, 0, 640, 480, platform::MakeColour(255, 255, 255), true);
    }
};

// Six cells of 4x3 in a 3x2 grid, each its own colour; five frames are asked
// for, so the last cell is never handed out.
TEST_F(Pictures, DividedFrameKComesFromColumnKModPerRowRowKDivPerRow) {
    const kelm_test::Argb cell[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                     0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    std::vector<kelm_test::Argb> sheet(12 * 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) sheet[y * 12 + x] = cell[(y / 3) * 3 + x / 4];
    ASSERT_TRUE(kelm_test::WritePng(Path("sheet.png"), 12, 6, sheet));

    int frames[6] = {7, 7, 7, 7, 7, 7};
    ASSERT_EQ(platform::LoadDividedPicture(Path("sheet.png").c_str(), 5, 3, 2, 4, 3, frames), 0);
    EXPECT_EQ(frames[5], 7) << "only `count` entries are written";
    for (int k = 0; k < 5; ++k) {
        ASSERT_GT(frames[k], 0) << "frame " << k;
        platform::DrawPicture(10 * k, 20, frames[k], false);
    }
    for (int k = 0; k < 5; ++k) {
        long colour = cell[k] & 0xFFFFFF;
        EXPECT_EQ(ReadPixel(10 * k, 20), colour) << "top-left of frame " << k;
        EXPECT_EQ(ReadPixel(10 * k + 3, 22), colour) << "bottom-right of frame " << k;
        EXPECT_EQ(ReadPixel(10 * k + 4, 20), kBlack) << "frame " << k << " is 4 wide";
        EXPECT_EQ(ReadPixel(10 * k, 23), kBlack) << "frame " << k << " is 3 high";
    }
}

TEST_F(Pictures, FailedDividedLoadFillsEveryEntryWithMinusOne) {
    ASSERT_TRUE(kelm_test::WritePng(Path("small.png"), 8, 8,
                                    std::vector<kelm_test::Argb>(64, 0xFFFFFFFF)));
    struct Case {
        const char* what;
        std::string path;
        int count, perRow, rows, w, h;
    } cases[] = {
        {"missing file", Path("none.png"), 4, 2, 2, 4, 4},
        {"grid wider than the picture", Path("small.png"), 3, 3, 1, 4, 4},
        {"grid taller than the picture", Path("small.png"), 2, 1, 2, 4, 8},
        {"more frames than cells", Path("small.png"), 5, 2, 2, 4, 4},
    };
    for (const Case& c : cases) {
        int out[5] = {7, 7, 7, 7, 7};
        EXPECT_EQ(platform::LoadDividedPicture(c.path.c_str(), c.count, c.perRow, c.rows, c.w, c.h, out),
                  -1)
            << c.what;
        for (int k = 0; k < c.count; ++k) EXPECT_EQ(out[k], -1) << c.what << ", entry " << k;
    }
}

TEST_F(Pictures, LoadFailsForMissingOrNonPngFiles) {
    EXPECT_EQ(platform::LoadPicture(Path("missing.png").c_str()), -1);
    std::ofstream(Path("text.png")) << "not a picture at all";
    EXPECT_EQ(platform::LoadPicture(Path("text.png").c_str()), -1);
}

// The header is read at load, the picture data only when it is first drawn;
// damage found then leaves the picture undrawn, as a failed load would.
TEST_F(Pictures, DamagedPictureDataDrawsNothing) {
    ASSERT_TRUE(kelm_test::WriteTruncatedPng(Path("cut.png"), 64, 64));
    int picture = platform::LoadPicture(Path("cut.png").c_str());
    platform::DrawPicture(0, 0, picture, false);
    platform::DrawPicture(0, 0, picture, true);
    EXPECT_EQ(ReadPixel(0, 0), kBlack);
    EXPECT_EQ(ReadPixel(63, 63), kBlack);
    platform::ReleasePicture(picture);
}

// Pixels: opaque red, fully transparent green, half-transparent blue.
TEST_F(Pictures, TransparentHonoursAlphaAndOpaqueIgnoresIt) {
    ASSERT_TRUE(kelm_test::WritePng(Path("alpha.png"), 3, 1, {0xFFFF0000, 0x0000FF00, 0x800000FF}));
    int picture = platform::LoadPicture(Path("alpha.png").c_str());
    ASSERT_GT(picture, 0);
    WhiteBackground();
    platform::DrawPicture(0, 0, picture, true);
    platform::DrawPicture(0, 1, picture, false);

    EXPECT_EQ(ReadPixel(0, 0), 0xFF0000);
    EXPECT_EQ(ReadPixel(1, 0), kWhite) << "a transparent pixel is skipped";
    EXPECT_TRUE(ColourNear(0x7F7FFF, ReadPixel(2, 0), 2)) << "half alpha over white";
    EXPECT_EQ(ReadPixel(0, 1), 0xFF0000);
    EXPECT_EQ(ReadPixel(1, 1), 0x00FF00) << "opaque drawing shows the hidden colour";
    EXPECT_EQ(ReadPixel(2, 1), 0x0000FF);
}

TEST_F(Pictures, AlphaBlendAppliesToBoxesAndPicturesUntilSetBack) {
    int red = Solid("red.png", 4, 4, 0xFFFF0000);
    ASSERT_GT(red, 0);
    WhiteBackground();
    platform::SetBlendMode(platform::Blend::Alpha, 128);
    platform::DrawBox(0, 0, 4, 4, platform::MakeColour(0, 0, 0), true);
    platform::DrawPicture(10, 0, red, false);
    platform::DrawPicture(20, 0, red, true);
    platform::SetBlendMode(platform::Blend::Alpha, 255);
    platform::DrawBox(30, 0, 34, 4, platform::MakeColour(0, 0, 255), true);
    platform::SetBlendMode(platform::Blend::None, 0);
    platform::DrawBox(40, 0, 44, 4, platform::MakeColour(0, 0, 0), true);

    EXPECT_TRUE(ColourNear(0x7F7F7F, ReadPixel(1, 1), 2)) << "black box at 128 over white";
    EXPECT_TRUE(ColourNear(0xFF7F7F, ReadPixel(11, 1), 2)) << "opaque picture at 128";
    EXPECT_TRUE(ColourNear(0xFF7F7F, ReadPixel(21, 1), 2)) << "transparent picture at 128";
    EXPECT_EQ(ReadPixel(31, 1), 0x0000FF) << "opacity 255 is fully opaque";
    EXPECT_EQ(ReadPixel(41, 1), kBlack) << "no blending after None";
}

TEST_F(Pictures, BrightnessDarkensPicturesButNotBoxes) {
    int white = Solid("white.png", 4, 4, 0xFFFFFFFF);
    ASSERT_GT(white, 0);
    platform::SetBrightness(128, 255, 0);
    platform::DrawPicture(0, 0, white, false);
    platform::DrawPicture(10, 0, white, true);
    platform::DrawBox(20, 0, 24, 4, platform::MakeColour(255, 255, 255), true);
    platform::SetBrightness(255, 255, 255);
    platform::DrawPicture(30, 0, white, false);

    EXPECT_TRUE(ColourNear(0x80FF00, ReadPixel(1, 1), 1));
    EXPECT_TRUE(ColourNear(0x80FF00, ReadPixel(11, 1), 1));
    EXPECT_EQ(ReadPixel(21, 1), kWhite);
    EXPECT_EQ(ReadPixel(31, 1), kWhite);
}

// A box covers [x1, x2) x [y1, y2): x2 and y2 are outside it.
TEST_F(Pictures, BoxEdgesAreHalfOpen) {
    const platform::Colour green = platform::MakeColour(0, 255, 0);
    platform::DrawBox(10, 10, 20, 15, green, true);
    platform::DrawBox(30, 10, 40, 15, green, false);
    struct Probe {
        int x, y;
        long colour;
    } probes[] = {
        {10, 10, 0x00FF00}, {19, 14, 0x00FF00}, {9, 10, kBlack},    {10, 9, kBlack},
        {20, 10, kBlack},   {10, 15, kBlack},   {30, 10, 0x00FF00}, {39, 10, 0x00FF00},
        {30, 14, 0x00FF00}, {39, 14, 0x00FF00}, {35, 10, 0x00FF00}, {30, 12, 0x00FF00},
        {35, 12, kBlack},   {40, 12, kBlack},   {35, 15, kBlack},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ReadPixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

// The corners of a translucent outline must not be blended twice.
TEST_F(Pictures, TranslucentOutlineIsEvenAtTheCorners) {
    WhiteBackground();
    platform::SetBlendMode(platform::Blend::Alpha, 128);
    platform::DrawBox(10, 10, 20, 20, platform::MakeColour(0, 0, 0), false);
    platform::SetBlendMode(platform::Blend::None, 0);
    long edge = ReadPixel(15, 10);
    EXPECT_TRUE(ColourNear(0x7F7F7F, edge, 2));
    const int corners[4][2] = {{10, 10}, {19, 10}, {10, 19}, {19, 19}};
    for (const auto& c : corners)
        EXPECT_EQ(ReadPixel(c[0], c[1]), edge) << "corner " << c[0] << "," << c[1];
    EXPECT_EQ(ReadPixel(15, 15), kWhite) << "an outline leaves the inside alone";
}

TEST_F(Pictures, ScaledDrawingFillsTheHalfOpenRectangle) {
    ASSERT_TRUE(kelm_test::WritePng(Path("four.png"), 2, 2,
                                    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
    int picture = platform::LoadPicture(Path("four.png").c_str());
    platform::DrawPictureScaled(100, 100, 108, 108, picture, true);
    EXPECT_EQ(ReadPixel(100, 100), 0xFF0000);
    EXPECT_EQ(ReadPixel(107, 100), 0x00FF00);
    EXPECT_EQ(ReadPixel(100, 107), 0x0000FF);
    EXPECT_EQ(ReadPixel(107, 107), kWhite);
    EXPECT_EQ(ReadPixel(108, 100), kBlack);
    EXPECT_EQ(ReadPixel(100, 108), kBlack);
}

TEST_F(Pictures, HandlesThatNameNothingDoNothing) {
    int red = Solid("red.png", 4, 4, 0xFFFF0000);
    for (int handle : {-1, 0, red + 1, 100000}) {
        platform::DrawPicture(0, 0, handle, false);
        platform::DrawPictureScaled(0, 0, 640, 480, handle, true);
        platform::ReleasePicture(handle);
    }
    EXPECT_EQ(ReadPixel(0, 0), kBlack);
    EXPECT_EQ(ReadPixel(639, 479), kBlack);
    platform::DrawPicture(0, 0, red, false);
    EXPECT_EQ(ReadPixel(0, 0), 0xFF0000) << "the real picture survived the bad releases";
}

// Frames share one texture: releasing one leaves the others drawable, and a
// released handle draws nothing even while its sheet lives on.
TEST_F(Pictures, ReleasingAFrameReleasesThatFrameOnly) {
    ASSERT_TRUE(kelm_test::WritePng(Path("pair.png"), 2, 1, {0xFFFF0000, 0xFF0000FF}));
    int frames[2];
    ASSERT_EQ(platform::LoadDividedPicture(Path("pair.png").c_str(), 2, 2, 1, 1, 1, frames), 0);
    platform::DrawPicture(0, 0, frames[0], false);  // uploads the shared texture
    platform::ReleasePicture(frames[0]);
    platform::ClearScreen();
    platform::DrawPicture(0, 0, frames[0], false);
    platform::DrawPicture(1, 0, frames[1], false);
    EXPECT_EQ(ReadPixel(0, 0), kBlack);
    EXPECT_EQ(ReadPixel(1, 0), 0x0000FF);

    platform::ReleasePicture(frames[1]);
    platform::ClearScreen();
    platform::DrawPicture(1, 0, frames[1], false);
    EXPECT_EQ(ReadPixel(1, 0), kBlack);
}

// A sheet is decoded only as far as a drawn frame reaches; a later frame
// lower down resumes where the last decode stopped, and one higher up starts
// again from the top. Each cell's last row has its own colour, so a frame
// off by a row shows.
TEST_F(Pictures, FramesOfATallSheetDecodeInAnyOrder) {
    const int cellW = 256, cellH = 1400, w = 2 * cellW, h = 3 * cellH;
    auto cellColour = [](int k, bool lastRow) {
        kelm_test::Argb c = 0xFF000000u | static_cast<kelm_test::Argb>(40 * k + 20) << 16;
        return lastRow ? c | 0x0000FF : c | 0x00FF00;
    };
    std::vector<kelm_test::Argb> sheet(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sheet[static_cast<size_t>(y) * w + x] = cellColour((y / cellH) * 2 + x / cellW, y % cellH == cellH - 1);
    ASSERT_TRUE(kelm_test::WritePng(Path("tall.png"), w, h, sheet));
    int frames[6];
    ASSERT_EQ(platform::LoadDividedPicture(Path("tall.png").c_str(), 6, 2, 3, cellW, cellH, frames), 0);

    for (int k : {0, 5, 2, 3, 1, 4}) {
        platform::ClearScreen();
        // Drawn from above so that the frame's last row lands on the screen.
        platform::DrawPicture(0, 480 - cellH, frames[k], false);
        EXPECT_EQ(ReadPixel(10, 478), static_cast<long>(cellColour(k, false) & 0xFFFFFF)) << "frame " << k;
        EXPECT_EQ(ReadPixel(cellW - 1, 479), static_cast<long>(cellColour(k, true) & 0xFFFFFF))
            << "last row of frame " << k;
        EXPECT_EQ(ReadPixel(cellW, 479), kBlack) << "frame " << k << " is one cell wide";
    }
}

// Every pixel of a frame away from the sheet's corner must land where it
// belongs. Each sheet pixel's colour names its place.
TEST_F(Pictures, EveryPixelOfAFrameComesFromItsPlaceInTheSheet) {
    const int cellW = 300, cellH = 200, w = 2 * cellW, h = 2 * cellH;
    auto colourAt = [](int x, int y) {
        return static_cast<kelm_test::Argb>((x & 255) << 16 | (y & 255) << 8 | (x >> 8) | (y >> 8) << 4);
    };
    std::vector<kelm_test::Argb> sheet(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet[static_cast<size_t>(y) * w + x] = 0xFF000000u | colourAt(x, y);
    ASSERT_TRUE(kelm_test::WritePng(Path("places.png"), w, h, sheet));
    int frames[4];
    ASSERT_EQ(platform::LoadDividedPicture(Path("places.png").c_str(), 4, 2, 2, cellW, cellH, frames), 0);
    platform::DrawPicture(0, 0, frames[3], false);
    int wrong = 0;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x)
            if (ReadPixel(x, y) != static_cast<long>(colourAt(cellW + x, cellH + y)) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
}

// Releasing pictures before anything was drawn must leave the rest intact,
// and their slots free for the next loads.
TEST_F(Pictures, ReleaseBeforeFirstDrawLeavesOtherPicturesIntact) {
    std::vector<kelm_test::Argb> big(512 * 512, 0xFF00FF00);
    ASSERT_TRUE(kelm_test::WritePng(Path("big.png"), 512, 512, big));
    int kept = Solid("kept.png", 2, 2, 0xFF0000FF);
    for (int round = 0; round < 20; ++round) {
        int dropped = platform::LoadPicture(Path("big.png").c_str());
        ASSERT_GT(dropped, 0);
        platform::ReleasePicture(dropped);
    }
    int last = platform::LoadPicture(Path("big.png").c_str());
    platform::DrawPicture(0, 0, last, false);
    platform::DrawPicture(0, 0, kept, false);
    EXPECT_EQ(ReadPixel(0, 0), 0x0000FF);
    EXPECT_EQ(ReadPixel(511, 479), 0x00FF00);
}

// A picture asked for ahead is made between two frames, unless the frame
// just shown decoded a picture itself; its own draw then decodes nothing.
TEST_F(Pictures, APictureAskedForAheadIsMadeAfterAFrameThatDecodedNothing) {
    const int drawn = Solid("drawn.png", 4, 4, 0xFF0000FF);
    const int coming = Solid("coming.png", 4, 4, 0xFF00FF00);
    platform::DrawPicture(0, 0, drawn, false);
    platform::PreparePicture(coming);
    platform::PreparePicture(coming);
    EXPECT_EQ(platform::headless::ComingPictureCount(), 1);
    platform::Flip();
    EXPECT_EQ(platform::headless::ComingPictureCount(), 1) << "made after a frame that decoded its own";
    platform::Flip();
    EXPECT_EQ(platform::headless::ComingPictureCount(), 0);
    const long decoded = platform::headless::FramesDecodedByDraws();
    platform::DrawPicture(0, 0, coming, false);
    EXPECT_EQ(platform::headless::FramesDecodedByDraws(), decoded);
    EXPECT_EQ(ReadPixel(1, 1), 0x00FF00);
}

}  // namespace

// A sheet cut into the frames a game folder ships, then drawn by the game:
// every frame exactly the sheet's cell, and a sheet that cannot be cut put
// in the folder as it is, for the game and the media check to name.
#include "tools/sheets/prepare_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/png_read.h"
#include "platform/prepared_frames.h"
#include "tests/platform/graphics_support.h"

namespace {

namespace fs = std::filesystem;
using kelm_test::Argb;

// Frames of 16x12 in a grid of 3x2; five used.
constexpr int kW = 16, kH = 12, kPerRow = 3, kRows = 2, kFrames = 5;
const sheets::Grid kGrid{kFrames, kPerRow, kRows, kW, kH};

// Frame 0 a figure with soft (half-transparent) edges on a clear ground;
// frame 1 differs in a few pixels of its middle, frame 2 only in its bottom
// right corner, frame 3 not at all, frame 4 everywhere.
Argb Pixel(int k, int x, int y) {
    Argb figure = x >= 3 && x < 13 && y >= 2 ? 0xFF336699u : (x == 2 || x == 13) ? 0x80336699u : 0x00000000u;
    if (k == 1 && x >= 6 && x < 9 && y >= 4 && y < 6) figure = 0xFFEE2211u;
    if (k == 2 && x == kW - 1 && y == kH - 1) figure = 0x40FFFFFFu;
    if (k == 4) figure = 0xFF000000u | static_cast<Argb>(x * 16) << 8 | static_cast<Argb>(y * 20);
    return figure;
}

bool WriteSheet(const std::string& path) {
    std::vector<Argb> pixels(static_cast<size_t>(kPerRow) * kW * kRows * kH, 0);
    for (int k = 0; k < kFrames; ++k)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixels[((k / kPerRow) * kH + y) * kPerRow * kW + (k % kPerRow) * kW + x] = Pixel(k, x, y);
    return kelm_test::WritePng(path, kPerRow * kW, kRows * kH, pixels);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PreparedSheets : public kelm_test::HeadlessScreen {
protected:
    // What the screen shows of a frame drawn with its alpha over a ground of
    // two colours, row by row.
    std::vector<long> Drawn(int handle) {
        platform::ClearScreen();
        platform::DrawBox(0, 0, kW, kH / 2, platform::MakeColour(250, 240, 10), true);
        platform::DrawBox(0, kH / 2, kW, kH, platform::MakeColour(10, 20, 200), true);
        platform::DrawPicture(0, 0, handle, true);
        std::vector<long> shown;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) shown.push_back(platform::headless::ReadPixel(x, y));
        platform::Flip();
        return shown;
    }
    std::string Game() const { return Path("game"); }
    const std::string picture = "img/sheet.png";
};

TEST_F(PreparedSheets, EveryFrameDrawnFromItsFilesIsTheSheetsCell) {
    ASSERT_TRUE(WriteSheet(Path("sheet.png")));
    ASSERT_TRUE(sheets::PrepareSheet(Path("sheet.png"), kGrid, Game(), picture));
    EXPECT_FALSE(fs::exists(Game() + "/" + picture)) << "the game folder ships the frames, not the sheet";
    for (int k = 0; k < kFrames; ++k) EXPECT_TRUE(fs::exists(Game() + "/" + platform::PreparedFramePath(picture, k)));
    EXPECT_FALSE(fs::exists(Game() + "/" + platform::PreparedFramePath(picture, kFrames)));
    // A frame keeps only the box in which it differs from frame 0.
    const struct {
        int frame;
        platform::PixelRect box;
    } boxes[] = {{0, {0, 0, kW, kH}}, {1, {6, 4, 3, 2}}, {2, {kW - 1, kH - 1, 1, 1}}, {3, {0, 0, 1, 1}},
                 {4, {0, 0, kW, kH}}};
    for (const auto& b : boxes) {
        const std::string file = Bytes(Game() + "/" + platform::PreparedFramePath(picture, b.frame));
        platform::PngReader png;
        ASSERT_TRUE(png.Begin(reinterpret_cast<const unsigned char*>(file.data()), file.size())) << b.frame;
        EXPECT_EQ((std::vector<int>{png.offsetX(), png.offsetY(), png.width(), png.height()}),
                  (std::vector<int>{b.box.x, b.box.y, b.box.w, b.box.h}))
            << "frame " << b.frame;
    }

    // Played as an installed game plays: its files found in its data
    // folder, under the name the game gives the sheet.
    int whole[kFrames], prepared[kFrames];
    ASSERT_EQ(platform::LoadDividedPicture(Path("sheet.png").c_str(), kFrames, kPerRow, kRows, kW, kH, whole), 0);
    platform::files::SetFolders(Game(), Path("player"));
    struct Reset {
        ~Reset() { platform::files::SetFolders("", ""); }
    } reset;
    ASSERT_EQ(platform::LoadDividedPicture(picture.c_str(), kFrames, kPerRow, kRows, kW, kH, prepared), 0);
    testing::internal::CaptureStderr();
    for (int k : {4, 2, 0, 3, 1}) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::vector<long> expected = Drawn(whole[k]);
        EXPECT_NE(expected[6 * kW + 7], 0x000000) << "the frame is drawn at all";
        EXPECT_EQ(Drawn(prepared[k]), expected);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each of these is put in the game folder as it came, byte for byte; the
// frames of an earlier, sound sheet go.
TEST_F(PreparedSheets, ASheetThatCannotBeCutIsCopiedAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"not a PNG", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "GIF89a and so on"; }},
        {"its data cut short", [](const std::string& p) { kelm_test::WriteTruncatedPng(p, kPerRow * kW, kRows * kH); }},
        {"one frame where the grid wants six",
         [](const std::string& p) { kelm_test::WritePng(p, kW, kH, std::vector<Argb>(kW * kH, 0xFF808080u)); }},
        {"larger than its grid",
         [](const std::string& p) {
             kelm_test::WritePng(p, kPerRow * kW + 1, kRows * kH, std::vector<Argb>((kPerRow * kW + 1) * kRows * kH));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteSheet(Path("good.png")));
        ASSERT_TRUE(sheets::PrepareSheet(Path("good.png"), kGrid, Game(), picture));
        c.make(Path("bad.png"));
        EXPECT_TRUE(sheets::PrepareSheet(Path("bad.png"), kGrid, Game(), picture));
        EXPECT_EQ(Bytes(Game() + "/" + picture), Bytes(Path("bad.png")));
        EXPECT_FALSE(fs::exists(Game() + "/" + platform::PreparedFramesFolder(picture)));
    }
}

TEST_F(PreparedSheets, ASheetThatCannotBeReadIsSaidAndFails) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sheets::PrepareSheet(Path("none.png"), kGrid, Game(), picture));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelm: cannot read the sheet " + Path("none.png") + "\n");
}

}  // namespace

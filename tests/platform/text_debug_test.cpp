// The debug text: a console drawn over every frame, one stderr line and one
// recorded entry per print.
//
// The on-screen text only grows within a process, so this file has its own
// test binary and its screen test starts from an empty console (ctest runs
// every test in a process of its own; run by hand, the order in the file
// keeps that true).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

class DebugText : public testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::headless::Enable();
        ASSERT_EQ(platform::Start(), 0);
    }
    static void TearDownTestSuite() { platform::Shutdown(); }
    void SetUp() override {
        ASSERT_TRUE(font.Load("resource/default.dft"));
        rowHeight = font.lineHeight();
        platform::SetBlendMode(platform::Blend::None, 255);
        platform::ClearScreen();
    }

    // Lit pixels and the brightest pixel in text row `row` of a fresh frame:
    // the debug text is drawn once over each frame, so every look clears.
    int RowInk(int row, long* brightest = nullptr) const {
        platform::ClearScreen();
        int ink = 0;
        long top = 0;
        for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y) {
            for (int x = 0; x < 640; ++x) {
                const long p = platform::headless::ReadPixel(x, y);
                ink += p != 0;
                top = std::max(top, p);
            }
        }
        if (brightest) *brightest = top;
        return ink;
    }
    std::vector<long> RowPixels(int row) const {
        platform::ClearScreen();
        std::vector<long> pixels;
        for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(platform::headless::ReadPixel(x, y));
        return pixels;
    }

    platform::FontFile font;
    int rowHeight = 0;
};

TEST_F(DebugText, AccumulatesLikeAConsoleOverTheFrame) {
    ASSERT_EQ(RowInk(0), 0) << "nothing printed yet";

    platform::DebugPrint("No Data...");
    long brightest = 0;
    const int once = RowInk(0, &brightest);
    EXPECT_GT(once, 0);
    EXPECT_EQ(brightest, 0xFFFFFF) << "the debug text is white";
    EXPECT_EQ(RowInk(1), 0);

    // Without a newline the next print carries on along the same line.
    platform::DebugPrint("No Data...");
    EXPECT_GT(RowInk(0), once);
    EXPECT_EQ(RowInk(1), 0);

    platform::DebugPrint("\n\x83\x6F");  // a new line, then バ
    EXPECT_GT(RowInk(1), 0);

    // Whatever blend mode the game leaves set, the debug text stays opaque.
    platform::SetBlendMode(platform::Blend::Alpha, 64);
    RowInk(0, &brightest);
    EXPECT_EQ(brightest, 0xFFFFFF);
    platform::SetBlendMode(platform::Blend::None, 255);

    // A line too long for the screen goes on in the next row.
    platform::DebugPrint(("\n" + std::string(300, 'W')).c_str());
    EXPECT_GT(RowInk(2), 0);
    EXPECT_GT(RowInk(3), 0);

    // A flood scrolls the old lines off the top: every row then shows the
    // same flood line, the first one included.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5000; ++i) platform::DebugPrint("\nflood");
    testing::internal::GetCapturedStderr();
    const int rows = 480 / rowHeight;
    EXPECT_GT(RowInk(rows - 1), 0) << "the screen is full down to the last row";
    EXPECT_EQ(RowPixels(0), RowPixels(rows - 1));
}

TEST_F(DebugText, EachPrintIsOneStderrLineAndOneRecordedEntry) {
    const size_t before = platform::headless::DebugLines().size();
    testing::internal::CaptureStderr();
    platform::DebugPrint("No Data...");
    platform::DebugPrint("\x83\x6F\x83\x62\x83\x4E\x83\x8D\x83\x4F");  // バックログ
    platform::DebugPrint("two\nlines\n");
    platform::DebugPrint("\nFile not found...");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "No Data...\n\xE3\x83\x90\xE3\x83\x83\xE3\x82\xAF\xE3\x83\xAD\xE3\x82\xB0\n"
              "two lines\nFile not found...\n");

    const std::vector<std::string>& lines = platform::headless::DebugLines();
    ASSERT_EQ(lines.size(), before + 4);
    EXPECT_EQ(lines[before], "No Data...");
    EXPECT_EQ(lines[before + 1], "\xE3\x83\x90\xE3\x83\x83\xE3\x82\xAF\xE3\x83\xAD\xE3\x82\xB0");
    EXPECT_EQ(lines[before + 2], "two\nlines\n");
    EXPECT_EQ(lines[before + 3], "\nFile not found...");
}

}  // namespace

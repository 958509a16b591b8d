// The game started afresh for each test (the real start-up, headless), in a
// working folder of the test's own: it holds links to the game's two fonts
// and whatever pictures the test writes, so the test's files never land in
// the game folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/headless_game.h"

namespace draw_test {

// 0xAARRGGBB, as the test pictures are written.
using Argb = uint32_t;
constexpr Argb kClear = 0x00FF00FFu;  // transparent, magenta underneath

// What `over` drawn at `opacity` on `under` gives (0xRRGGBB each).
long Blend(long over, long under, int opacity);
// Each channel of `colour` times brightness/255, as a dimmed picture shows.
long Dim(long colour, int brightness);
// Each channel within `tolerance`.
::testing::AssertionResult Near(long expected, long actual, int tolerance = 2);

class ScreenTest : public ::testing::Test {
protected:
    // The folder, then WriteStartFiles, then the game's start (its title).
    void SetUp() override;
    void TearDown() override;
    // What the game must find when it starts, written before it does.
    virtual void WriteStartFiles() {}

    // Writes a w x h PNG under the working folder (parent folders made as
    // needed); the second form also loads it. Handle, or -1.
    void WritePicture(const std::string& path, int w, int h, Argb colour);
    int Picture(const std::string& path, int w, int h, Argb colour);
    int Picture(const std::string& path, int w, int h, const std::function<Argb(int, int)>& at);
    // Writes a file of the working folder (parent folders made as needed).
    void WriteFile(const std::string& path, const std::string& bytes) const;

    long Pixel(int x, int y) const;
    // Pixels of [x1, x2) x [y1, y2) that differ from `backdrop` by more than
    // 48 in some channel: where text or another picture has drawn.
    int Ink(int x1, int y1, int x2, int y2, long backdrop) const;
    // The pixels of [x1, x2) x [y1, y2), row by row.
    std::vector<long> Region(int x1, int y1, int x2, int y2) const;

    std::string folder;
    std::unique_ptr<HeadlessGame> game;

private:
    std::string previous_;
};

}  // namespace draw_test

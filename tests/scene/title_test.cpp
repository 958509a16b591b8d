// The title menu: three buttons along the bottom, highlighted under the
// cursor, acting on the frame the left button goes down.
#include <gtest/gtest.h>

#include "scene/mouse_input.h"
#include "scene/placeholder_scenes.h"
#include "scene/s_load.h"
#include "scene/s_title.h"
#include "tests/support/headless_game.h"
#include "tests/support/png_pixels.h"

namespace {

// Each button is 192 by 48 pixels with a 16 pixel gap to the next. Start covers x 16 to 207 and y
// 384 to 431, so 207 hits while 208 and y 432 give -1.
TEST(TitleTest, HitRectanglesAreHalfOpen) {
    const struct {
        int x, y, button;
    } cases[] = {
        {16, 384, TitleStart},  {207, 431, TitleStart}, {208, 400, -1},        {15, 400, -1},
        {224, 384, TitleLoad},  {415, 431, TitleLoad},  {416, 400, -1},        {223, 400, -1},
        {432, 384, TitleExit},  {623, 431, TitleExit},  {624, 400, -1},        {100, 432, -1},
        {100, 383, -1},         {-1, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleButtonAt(c.x, c.y), c.button) << "(" << c.x << ", " << c.y << ")";
}

TEST(TitleTest, TheHoveredButtonShowsItsSecondFrame) {
    PngPixels sheet;
    ASSERT_TRUE(ReadPng("resource/img/title/title_load.png", &sheet));
    // The sheet holds two 192 pixel frames side by side, the normal one on the left and the
    // highlighted one on the right, hence the offset of 192 below.
    ASSERT_EQ(sheet.width, 384);
    // A spot where the highlighted frame is opaque and differs from the
    // normal one (which may be translucent over the title picture).
    int sx = -1, sy = -1;
    // Both loops stop once sx is set, so the first matching pixel is used.
    for (int y = 0; y < 48 && sx < 0; ++y)
        for (int x = 0; x < 192 && sx < 0; ++x)
            if (sheet.Alpha(x + 192, y) == 255 && sheet.At(x, y) != sheet.At(x + 192, y))
                sx = x, sy = y;
    ASSERT_GE(sx, 0) << "the Load sheet's frames look the same";
    const long highlighted = sheet.Rgb(sx + 192, sy);

    HeadlessGame game;
    game.Frame(0, 0);
    // (224, 384) is the top left corner of the Load button, so sheet coordinates are added to it
    // to get the screen position.
    EXPECT_NE(platform::headless::ReadPixel(224 + sx, 384 + sy), highlighted);
    game.Frame(300, 400);  // over Load
    EXPECT_EQ(platform::headless::ReadPixel(224 + sx, 384 + sy), highlighted);
    game.Frame(300, 400, platform::MouseLeft);  // the highlight ignores the buttons
    EXPECT_EQ(platform::headless::ReadPixel(224 + sx, 384 + sy), highlighted);
}

TEST(TitleTest, StartAsksForANewGameOneFrameLater) {
    HeadlessGame game;
    game.Frame(0, 0);
    LoadRequestSlot = 4;  // as a visit to the load menu may have left it
    const BaseScene* title = game.scenes->CurrentScene();
    // The press clears the slot request at once, but the scene changes only when the next frame
    // begins.
    game.Frame(100, 400, platform::MouseLeft);
    EXPECT_EQ(LoadRequestSlot, -1);
    EXPECT_EQ(game.scenes->CurrentScene(), title) << "the click frame still belongs to the title";
    game.Frame(100, 400, 0);
    EXPECT_NE(game.scenes->CurrentScene(), title);
}

// The button goes down at y 300, above the menu, so it is already in its second frame when the
// cursor reaches Start. The third frame is needed because a switch wrongly requested in the second
// would only show then.
TEST(TitleTest, HoldingTheButtonWhileMovingOntoStartDoesNotPressIt) {
    HeadlessGame game;
    game.Frame(100, 300, platform::MouseLeft);
    game.Frame(100, 400, platform::MouseLeft);
    game.Frame(100, 400, platform::MouseLeft);
    EXPECT_NE(dynamic_cast<const S_Title*>(game.scenes->CurrentScene()), nullptr);
    EXPECT_EQ(InputState.MouseLeftFrames, 3);
}

// The press on Exit shuts the platform down during its own frame, which still returns true; the
// following frame returns false.
TEST(TitleTest, ExitEndsTheLoopWithNoFurtherFrame) {
    HeadlessGame game;
    ASSERT_TRUE(game.Frame(0, 0));
    EXPECT_TRUE(game.Frame(500, 400, platform::MouseLeft)) << "the Exit frame itself completes";
    EXPECT_TRUE(platform::IsShutDown());
    EXPECT_FALSE(game.Frame(500, 400, 0)) << "the next pass ends at its page flip";
    EXPECT_EQ(platform::headless::PlayingSounds().size(), 0u);
}

// No frame is run here, so the single sound must have been started while the game was being built.
TEST(TitleTest, TheTitleMusicLoopsFromTheStart) {
    HeadlessGame game;
    const auto played = platform::headless::TakePlayedSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "resource/sound/BGM_y3.ogg");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].loopMs, -1);
}

}  // namespace

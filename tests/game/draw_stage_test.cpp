// The stage and the message layer: what shows, where, and how bright.
#include <cstring>
#include <string>
#include <vector>

#include "scene/shared_pictures.h"
#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/platform.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_screen.h"

namespace draw_test {
namespace {

// Spots on the stage: in each sprite's opaque part, in the left sprite's
// transparent columns, and between the sprites.
constexpr int kLeftSpot[2] = {20, 100};
constexpr int kLeftHole[2] = {70, 100};    // columns 100..119 of the left sprite, at -38
constexpr int kRightSpot[2] = {300, 100};
constexpr int kBetween[2] = {200, 100};

// Every Draw clears the screen first, so a pixel that nothing painted reads 0. Zero and a negative
// value must both switch off the background and the sprites, but not the window.
TEST_F(GameScreenTest, NoStageWhenStageShownIsNotPositive) {
    for (int shown : {0, -1}) {
        StageLine(1);
        line().stageShown = shown;
        Draw();
        for (const auto& p : {kLeftSpot, kRightSpot, kBetween})
            EXPECT_EQ(Pixel(p[0], p[1]), 0) << "stageShown " << shown << " at " << p[0] << "," << p[1];
        EXPECT_EQ(Pixel(300, 320), kWindow) << "the message layer is drawn all the same";
    }
}

TEST_F(GameScreenTest, TheSpeakerIsBrightTheOtherDimmed) {
    const long bright = kSprite, dimmed = Dim(kSprite, 204);
    const struct {
        int side;
        long left, right;
    } cases[] = {
        {1, bright, dimmed}, {2, dimmed, bright}, {0, dimmed, dimmed}, {3, dimmed, dimmed},
    };
    for (const auto& c : cases) {
        StageLine(c.side);
        Draw();
        EXPECT_TRUE(Near(c.left, Pixel(kLeftSpot[0], kLeftSpot[1]))) << "left, side " << c.side;
        EXPECT_TRUE(Near(c.right, Pixel(kRightSpot[0], kRightSpot[1]))) << "right, side " << c.side;
        EXPECT_EQ(Pixel(kLeftHole[0], kLeftHole[1]), kBackground) << "sprites are drawn transparent";
        EXPECT_EQ(Pixel(kBetween[0], kBetween[1]), kBackground);
        // Drawn after the sprites: full brightness again.
        EXPECT_EQ(Pixel(300, 320), kWindow) << "side " << c.side;
    }
}

TEST_F(GameScreenTest, OutOfRangeStageIndicesDrawNothing) {
    // Each case spoils one field. The leftExpression cases have to stay last: StageLine resets the
    // background and the characters but not the expressions, so a case added after them would
    // still carry -1 and lose its left sprite.
    const struct {
        const char* name;
        int32_t LineRecord::*field;
        int32_t value;
        bool background, left;
    } cases[] = {
        {"background 4", &LineRecord::background, 4, false, true},
        {"background -1", &LineRecord::background, -1, false, true},
        {"leftCharacter 11", &LineRecord::leftCharacter, 11, true, false},
        {"leftCharacter -2", &LineRecord::leftCharacter, -2, true, false},
        {"leftExpression 27", &LineRecord::leftExpression, 27, true, false},
        {"leftExpression -1", &LineRecord::leftExpression, -1, true, false},
    };
    for (const auto& c : cases) {
        StageLine(1);
        line().*c.field = c.value;
        Draw();
        EXPECT_EQ(Pixel(kBetween[0], kBetween[1]), c.background ? kBackground : 0) << c.name;
        const long under = c.background ? kBackground : 0;
        EXPECT_EQ(Pixel(kLeftSpot[0], kLeftSpot[1]), c.left ? kSprite : under) << c.name;
        EXPECT_TRUE(Near(Dim(kSprite, 204), Pixel(kRightSpot[0], kRightSpot[1]))) << c.name;
    }
    line().stageShown = 1;
    CurrentLine = -1;
    Draw();
    EXPECT_EQ(Pixel(kBetween[0], kBetween[1]), 0) << "no line, no stage";
    EXPECT_EQ(Pixel(300, 320), kWindow) << "the window and buttons need no line";
}

TEST_F(GameScreenTest, NamePlateBySpeakerSide) {
    SetRow(0, "x");
    const struct {
        int side;
        int plateX;  // -1: no plate
    } cases[] = {{0, -1}, {1, 24}, {2, 456}, {3, 24}, {4, -1}, {-1, -1}};
    for (const auto& c : cases) {
        StageLine(c.side);
        Draw();
        // The probes lie two pixels inside the top-left corner of each plate, whose top is at y
        // 264: 24 + 2 = 26 and 456 + 2 = 458. Both are read for every side, so a plate in the
        // wrong place fails too.
        EXPECT_EQ(Pixel(26, 266), c.plateX == 24 ? kPlate : kBackground) << "side " << c.side;
        EXPECT_EQ(Pixel(458, 266), c.plateX == 456 ? kPlate : kBackground) << "side " << c.side;
        if (c.plateX >= 0) {
            EXPECT_GT(Ink(c.plateX + 24, 280, c.plateX + 150, 296, kPlate), 0)
                << "a name on the plate, side " << c.side;
        }
    }
}

// A damaged record: text that fills its buffer without an end, a speaker
// outside the table. Neither is read past its end; the rest still shows.
TEST_F(GameScreenTest, DamagedTextAndSpeakerDrawNothing) {
    StageLine(1);
    // No terminator is left in row 0, and such a row is dropped whole instead of being cut at the
    // buffer's end. Row 1 has to show that one bad row does not stop the next.
    std::memset(line().rows[0], 'A', sizeof line().rows[0]);
    SetRow(1, "B");
    // Set after StageLine, which writes speakerCharacter itself. The plate still follows
    // speakerSide, so it must appear here without a name.
    line().speakerCharacter = 11;
    Draw();
    EXPECT_EQ(RowInk(0), 0);
    EXPECT_GT(RowInk(1), 0);
    EXPECT_EQ(Pixel(26, 266), kPlate);
    EXPECT_EQ(Ink(48, 280, 180, 296, kPlate), 0) << "no name";
}

TEST_F(GameScreenTest, SideThreeIsNamedOboroWhoeverIsOnStage) {
    // The plate is 44 pixels high, from y 264 to 307, but the message window begins at y 296, so
    // the two overlap below that. Stopping at 296 lets this region be compared with one drawn by
    // hand without a window.
    auto nameOnPlate = [&] { return Region(24, 264, 184, 296); };
    StageLine(3);
    Draw();
    const std::vector<long> side3 = nameOnPlate();
    // Without ink here the comparison below could pass on two empty plates.
    EXPECT_GT(Ink(48, 280, 180, 296, kPlate), 0) << "the font draws the name";

    // The same plate with 朧 written on it by hand...
    platform::ClearScreen();
    platform::DrawPicture(0, 0, BackgroundImages[0], false);
    platform::DrawPicture(-38, 0, CharacterTable[kLeftCharacter].frames[0], true);
    platform::DrawPicture(24, 264, NamePlateImage, true);
    platform::DrawFormatText(48, 280, platform::MakeColour(0, 0, 0), MainFont, "%s", "\x9E\x4F");
    EXPECT_EQ(side3, nameOnPlate());

    // ...and not the name of the character speaking on the left.
    StageLine(1);
    Draw();
    EXPECT_NE(side3, nameOnPlate()) << "\"Mo\" and 朧 must look different for this test";
}

TEST_F(GameScreenTest, HiddenModeShowsOnlyTheStage) {
    StageLine(1);
    ChoiceLine(CharacterChoice, 4);
    GameMode = HiddenMode;
    Draw();
    // The spots avoid both sprites, so each one must read as plain background once the window,
    // buttons, plate and choice are gone.
    const int spots[][2] = {{300, 320}, {300, 350}, {330, 455}, {560, 455}, {26, 266}, {200, 40}, {128, 176}};
    for (const auto& p : spots) EXPECT_EQ(Pixel(p[0], p[1]), kBackground) << p[0] << "," << p[1];
    EXPECT_EQ(Ink(0, 296, 640, 480, kBackground), 0) << "no window, buttons or text";
    EXPECT_EQ(Pixel(kLeftSpot[0], kLeftSpot[1]), kSprite);
}

TEST_F(GameScreenTest, ButtonsAlongTheBar) {
    Draw();
    // Each probe is the centre of a button 72 pixels wide, in the colour SetUp gave it. Button 3
    // is read at x 320 + 216 + 36 = 572 and must be 0xE040C0.
    for (int k = 0; k < ButtonImageCount; ++k)
        EXPECT_EQ(Pixel(320 + 72 * k + 36, 460), 0x2040C0 + 0x400000 * k) << "button " << k;
    EXPECT_EQ(Pixel(16 + 300, 296), kWindow) << "the window's top-left corner at (16, 296)";
    EXPECT_EQ(Pixel(15, 300), 0);
}

// The scene's own Update runs the typewriter; Draw shows what it has typed.
// The first frame starts the game scene on the story's line 0.
TEST_F(GameScreenTest, TypedTextGrowsFromFrameToFrame) {
    // あいうえおかきく
    StartStory("1,\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD,,,"
               "0,-1,-1,0,0,0,0,-1,0,-1,-1,-1,-1,-1,0,-1\n");
    // One entry for each frame: ink[2] is read after the third pass. StartStory only asks for the
    // scene, and the first pass carries the change out.
    std::vector<int> ink;
    for (int frame = 0; frame < 40; ++frame) {
        game->Frame(0, 0);
        ink.push_back(RowInk(0));
    }
    ASSERT_TRUE(dynamic_cast<const S_Game*>(game->scenes->CurrentScene()));
    EXPECT_GT(ink[2], 0) << "the first character shows early";
    EXPECT_LT(ink[2], ink[8]) << "more is shown a few frames later";
    EXPECT_LT(ink[8], ink[39]);
    // -1 means that no row is being typed, so the Draw below takes the text from the line instead
    // of TypedRows and must give the same ink.
    EXPECT_EQ(FrameTypingRow, -1) << "eight characters are typed within 40 frames";
    Draw();
    EXPECT_EQ(RowInk(0), ink[39]) << "the typed row ends as the whole row";
    EXPECT_EQ(RowInk(1) + RowInk(2), 0);
}

TEST_F(GameScreenTest, WholeRowsOrTypedRows) {
    SetRow(0, "ROW ZERO");
    SetRow(2, "ROW TWO");
    // "RO" plays a row caught halfway through typing, while the line itself holds the full text;
    // the ink count tells which of the two was drawn.
    std::strcpy(TypedRows[0], "RO");
    const struct {
        const char* name;
        int32_t frameTypingRow, choice;
        bool wholeRow0, row2;
    } cases[] = {
        {"typing: the typed rows", 0, -1, false, false},
        {"typed out: the line's rows", -1, -1, true, true},
        {"a choice shows its rows whole at once", 0, 0, true, true},
    };
    Draw();  // typed out, for the whole row's ink
    const int whole = RowInk(0);
    for (const auto& c : cases) {
        FrameTypingRow = c.frameTypingRow;
        line().choice = c.choice;
        // A count of 0 leaves no option to highlight, since a grey box would add to the ink that
        // is compared with the whole row.
        ChoiceTable[0] = {TextChoice, 0, {}};
        Draw();
        EXPECT_EQ(RowInk(0) == whole, c.wholeRow0) << c.name;
        EXPECT_GT(RowInk(0), 0) << c.name;
        EXPECT_EQ(RowInk(2) > 0, c.row2) << c.name;
    }
}

TEST_F(GameScreenTest, TextChoiceHighlightFollowsItsOwnBands) {
    ChoiceLine(TextChoice, 3);
    // Each spot is to the right of the short option texts.
    const long options[3][2] = {{580, 350}, {580, 384}, {580, 416}};
    // The table pins the edges of the bands: x 46 and 595 light an option, 43 and 596 do not; y
    // 364 already belongs to option 1, and y 423 is the last that lights option 2.
    const struct {
        int mx, my, count;
        int lit;  // option whose box shows, -1 none
    } cases[] = {
        {300, 332, 3, 0},   // above option 0's click area, yet lit
        {300, 360, 3, -1},  // a click here picks option 0, yet nothing is lit
        {46, 340, 3, 0},    // left of every click area, yet lit
        {43, 340, 3, -1},
        {595, 340, 3, 0},
        {596, 340, 3, -1},
        {300, 364, 3, 1},
        {300, 423, 3, 2},
        {300, 424, 3, -1},
        {300, 400, 2, -1},  // option 2 does not exist
        {300, 370, 2, 1},
    };
    for (const auto& c : cases) {
        MouseAt(c.mx, c.my);
        ChoiceTable[0].count = c.count;
        Draw();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Pixel(options[k][0], options[k][1]), k == c.lit ? kGrey : kWindow)
                << "mouse " << c.mx << "," << c.my << " count " << c.count << ": option " << k;
    }
    // Box 0 spans (48, 338)-(592, 364).
    MouseAt(300, 340);
    Draw();
    EXPECT_EQ(Pixel(48, 338), kGrey);
    EXPECT_EQ(Pixel(591, 363), kGrey);
    EXPECT_EQ(Pixel(47, 345), kWindow);
    EXPECT_EQ(Pixel(592, 345), kWindow);
    EXPECT_EQ(Pixel(300, 364), kWindow);
    EXPECT_GT(RowInk(0), 0) << "the option's text is drawn over its box";
}

TEST_F(GameScreenTest, ChoicesOfBadKindOrIndexDrawNoChoice) {
    const struct {
        const char* name;
        int32_t choice, kind;
    } cases[] = {{"negative kind", 0, -1}, {"choice 100", 100, CharacterChoice}, {"choice -5", -5, TextChoice}};
    // Over a valid text choice this position lights option 0, so a missing highlight is not just a
    // matter of where the mouse is.
    MouseAt(300, 340);
    for (const auto& c : cases) {
        ChoiceLine(c.kind, 4);
        // This has to follow ChoiceLine, which points the line at choice 0. Index 100 is refused
        // although entry 0 is valid, and -5 must count as no choice just as -1 does.
        line().choice = c.choice;
        Draw();
        EXPECT_EQ(Pixel(580, 350), kWindow) << c.name << ": no highlight";
        EXPECT_EQ(Pixel(40, 40), 0) << c.name << ": no grid";
        EXPECT_GT(RowInk(0), 0) << c.name << ": the rows show";
    }
}

}  // namespace
}  // namespace draw_test

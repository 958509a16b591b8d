// The game screen drawn from globals that each test sets as the scene's
// Update would leave them, over pictures of plain colours, so every pixel
// the test looks at has a colour it can name.
#pragma once

#include <cstring>
#include <string>

#include "story/line_table.h"
#include "tests/support/screen_fixture.h"

namespace draw_test {

constexpr long kBackground = 0x305070;
constexpr long kSprite = 0xF0A060;      // both characters on stage
constexpr long kWindow = 0xE0E0E0;      // the message window, under the text rows
constexpr long kPlate = 0x60C060;
constexpr long kNoneRight = 0x808000;   // the placeholder's opaque right half
constexpr long kGrey = 0x808080;        // a text option's highlight
constexpr long kSlotRow = 0xC82B58;     // (200, 43, 88)
constexpr long kDownArrow = 0xC80458;   // (200, 4, 88)
constexpr long kWhite = 0xFFFFFF;

// Faces of characters 0 to 3 and icons of items 0 to 11, each its own colour.
long FaceColour(int i);
long ItemColour(int i);

// Sprites are 120 wide: columns 100 to 119 are transparent.
constexpr int kSpriteOpaqueWidth = 100;
constexpr int kLeftCharacter = 4, kRightCharacter = 5;

class GameScreenTest : public ScreenTest {
protected:
    void SetUp() override;

    // Line 0 with the stage shown: background 0, character 4 on the left and
    // 5 on the right, `side` speaking (character 4 named "Mo").
    void StageLine(int side);
    // The stage with its background and no one on it.
    void BackgroundOnly();
    // Line 0 offers choice 0 of `kind` and `count` cells, rows "A", "B", "C".
    void ChoiceLine(int kind, int count);
    void SetRow(int r, const char* text) { std::strncpy(line().rows[r], text, 127); }

    // Writes a story of the lines file `lines` (the other files empty) and
    // asks for the game scene: the next frame pass starts it.
    void StartStory(const std::string& lines);

    static void MouseAt(int x, int y);
    // Clears the back buffer and draws the game screen, as a frame does.
    void Draw() const;
    // Ink on the window in text row r (0 to 2), left part of the row.
    int RowInk(int r) const;

    static LineRecord& line();
};

}  // namespace draw_test

// The message layer: the window, the button bar, the highlight under the
// mouse on a text choice, the speaker's name plate, a grid choice and the
// three text rows.
#include <cstring>
#include <iterator>

#include "app/shell.h"
#include "game/draw.h"
#include "game/draw_parts.h"
#include "game/game_state.h"
#include "game/guards.h"
#include "game/progression.h"
#include "platform/platform.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

constexpr int kButtonX[ButtonImageCount] = {320, 392, 464, 536};
constexpr int kButtonY = 448;

// The highlight follows its own bands, a few pixels off the areas in which a
// click picks an option: a box can show where a click does nothing.
struct OptionHighlight {
    int bandTop, bandBottom;  // MouseY in [bandTop, bandBottom)
    int x1, y1, x2, y2;       // the grey box
};
constexpr OptionHighlight kOptionHighlights[3] = {
    {332, 360, 48, 338, 592, 364},
    {364, 392, 48, 370, 592, 398},
    {396, 424, 48, 402, 592, 430},
};
constexpr int kHighlightLeft = 44;
constexpr int kHighlightRight = 596;

// Indexed by speakerSide; side 3 is the one speaker the story names by a
// fixed word rather than by the character on stage.
struct NamePlate {
    bool shown;
    int plateX, nameX;
    const char* fixedName;  // null: the speaking character's name
};
constexpr NamePlate kNamePlates[] = {
    {false, 0, 0, nullptr},
    {true, 24, 48, nullptr},
    {true, 456, 480, nullptr},
    {true, 24, 48, "\x9E\x4F"},  // 朧, the hooded fortune-teller's name
};
constexpr int kPlateY = 264;
constexpr int kNameY = 280;

constexpr int kRowX = 48;
constexpr int kRowY[TextRowCount] = {342, 374, 406};

void DrawOptionHighlight(const ChoiceRecord& choice) {
    const int x = InputState.MouseX, y = InputState.MouseY;
    if (x < kHighlightLeft || x >= kHighlightRight) return;
    for (int k = 0; k < 3; ++k) {
        const OptionHighlight& h = kOptionHighlights[k];
        if (choice.count > k && y >= h.bandTop && y < h.bandBottom) {
            platform::DrawBox(h.x1, h.y1, h.x2, h.y2, platform::MakeColour(128, 128, 128), true);
        }
    }
}

void DrawNamePlate(const LineRecord& line) {
    const int32_t side = line.speakerSide;
    if (side < 0 || side >= static_cast<int32_t>(std::size(kNamePlates))) return;
    const NamePlate& plate = kNamePlates[side];
    if (!plate.shown) return;
    platform::DrawPicture(plate.plateX, kPlateY, NamePlateImage, true);
    if (plate.fixedName != nullptr) {
        DrawStoryText(plate.nameX, kNameY, plate.fixedName, std::strlen(plate.fixedName) + 1, 0, 0, 0);
        return;
    }
    const int32_t c = line.speakerCharacter;
    if (!StoryIndexOk(CurrentLine, StoryField::SpeakerCharacter, c, CharacterCount)) return;
    DrawStoryText(plate.nameX, kNameY, CharacterTable[c].name, sizeof CharacterTable[c].name, 0,
                  0, 0);
}

// A line with a choice shows its rows whole from its first frame; otherwise
// the typewriter's rows show until the whole text is out.
void DrawTextRows(const LineRecord& line) {
    const bool whole = line.choice >= 0 || FrameTypingRow == -1;
    for (int r = 0; r < TextRowCount; ++r) {
        const char* text = whole ? line.rows[r] : TypedRows[r];
        DrawStoryText(kRowX, kRowY[r], text, TextRowBytes, 0, 0, 0);
    }
}

}  // namespace

void DrawMessageLayer(const LineRecord* line) {
    platform::DrawPicture(16, 296, MessageWindowImage, true);
    for (int k = 0; k < ButtonImageCount; ++k) {
        platform::DrawPicture(kButtonX[k], kButtonY, ButtonImages[k], true);
    }
    if (line == nullptr) return;

    const ChoiceRecord* choice = CurrentChoice();
    if (choice != nullptr && choice->kind == TextChoice) DrawOptionHighlight(*choice);
    DrawNamePlate(*line);
    if (choice != nullptr && choice->kind >= CharacterChoice) DrawChoiceGrid(choice->count, choice->kind);
    // In the item list the panel's texts take the rows' place.
    if (GameMode != ItemListMode) DrawTextRows(*line);
}

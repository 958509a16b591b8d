// The message layer: the window, the button bar, the highlight under the
// mouse on a text choice, the speaker's name plate, a grid choice and the
// three text rows.
#include "game/draw_message.h"

#include <cstring>
#include <iterator>

#include "game/draw_panels.h"
#include "game/game_state.h"
#include "game/guards.h"
#include "game/progression.h"
#include "game/story_text.h"
#include "platform/platform.h"
#include "scene/mouse_input.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

constexpr int kButtonX[ButtonImageCount] = {320, 392, 464, 536};
constexpr int kButtonY = 448;

// The highlight follows its own bands, a few pixels off the areas in which a
// click picks an option: a box can show where a click does nothing.
struct OptionHighlight {
    Rect band;  // where the mouse lights it
    Rect box;   // the grey box
};
constexpr OptionHighlight kOptionHighlights[3] = {
    {{44, 332, 596, 360}, {48, 338, 592, 364}},
    {{44, 364, 596, 392}, {48, 370, 592, 398}},
    {{44, 396, 596, 424}, {48, 402, 592, 430}},
};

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
    for (int k = 0; k < 3; ++k) {
        const OptionHighlight& h = kOptionHighlights[k];
        if (choice.count > k && MouseIn(h.band)) {
            platform::DrawBox(h.box.x1, h.box.y1, h.box.x2, h.box.y2,
                              platform::MakeColour(128, 128, 128), true);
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

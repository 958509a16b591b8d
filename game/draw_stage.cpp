// The stage: the background and up to two characters, the one speaking at
// full brightness and the other dimmed.
#include "game/draw_stage.h"

#include "game/game_state.h"
#include "game/guards.h"
#include "platform/platform.h"
#include "story/catalogue.h"
#include "story/line_table.h"

namespace {

struct StageSide {
    int32_t LineRecord::*character;
    int32_t LineRecord::*expression;
    StoryField characterField;
    StoryField expressionField;
    int32_t speakingSide;  // the speakerSide at which this sprite is not dimmed
    int x;
};

// The sprites are wider than half the screen: the left one is pulled a little
// off the edge so the two meet in the middle.
constexpr StageSide kSides[] = {
    {&LineRecord::leftCharacter, &LineRecord::leftExpression, StoryField::LeftCharacter,
     StoryField::LeftExpression, 1, -38},
    {&LineRecord::rightCharacter, &LineRecord::rightExpression, StoryField::RightCharacter,
     StoryField::RightExpression, 2, 282},
};

constexpr int kDimmed = 204;

}  // namespace

void DrawStage(const LineRecord& line) {
    if (StoryIndexOk(CurrentLine, StoryField::Background, line.background, BackgroundCount)) {
        platform::DrawPicture(0, 0, BackgroundImages[line.background], false);
    }
    for (const StageSide& side : kSides) {
        const int32_t c = line.*side.character;
        const int32_t e = line.*side.expression;
        if (!StoryIndexOk(CurrentLine, side.characterField, c, CharacterCount)) continue;
        if (!StoryIndexOk(CurrentLine, side.expressionField, e, CharacterFrameMax)) continue;
        if (line.speakerSide != side.speakingSide) platform::SetBrightness(kDimmed, kDimmed, kDimmed);
        platform::DrawPicture(side.x, 0, CharacterTable[c].frames[e], true);
        platform::SetBrightness(255, 255, 255);
    }
}

#include "game/coming_pictures.h"

#include <cstdint>

#include "game/game_state.h"
#include "platform/platform.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

// Two lines ahead: a reader who clicks through a line in a few frames still
// leaves the frames of two lines to decode what the next ones show.
constexpr int kStepsAhead = 2;
// A line leads to its successor and its branch's two ends, or to its choice's
// targets.
constexpr int kMostFollowers = 12;

bool InRange(int32_t value, int32_t size) { return value >= 0 && value < size; }

void PrepareStage(int32_t line) {
    const LineRecord& r = LineTable[line];
    if (r.stageShown <= 0) return;
    if (InRange(r.background, BackgroundCount)) platform::PreparePicture(BackgroundImages[r.background]);
    const int32_t sides[2][2] = {{r.leftCharacter, r.leftExpression}, {r.rightCharacter, r.rightExpression}};
    for (const auto& [character, expression] : sides) {
        if (InRange(character, CharacterCount) && InRange(expression, CharacterFrameMax))
            platform::PreparePicture(CharacterTable[character].frames[expression]);
    }
}

// The lines a click or a choice on `line` may lead to; some may be repeated
// or out of the story.
int Followers(int32_t line, int32_t* out) {
    const LineRecord& r = LineTable[line];
    int n = 0;
    if (InRange(r.choice, DecisionTableSize)) {
        const ChoiceRecord& c = ChoiceTable[r.choice];
        for (int k = 0; k < c.count && k < kMostFollowers; ++k) out[n++] = c.targets[k];
        return n;
    }
    out[n++] = r.nextLine == -1 ? line + 1 : r.nextLine;
    if (InRange(r.branch, DecisionTableSize)) {
        out[n++] = BranchTable[r.branch].thenLine;
        out[n++] = BranchTable[r.branch].elseLine;
    }
    return n;
}

}  // namespace

void PrepareComingPictures() {
    if (!InRange(CurrentLine, LineTableSize)) return;
    // Nearest first: the platform takes only so many requests at once.
    int32_t wave[kMostFollowers] = {CurrentLine};
    int waveSize = 1;
    for (int step = 0; step < kStepsAhead && waveSize > 0; ++step) {
        int32_t next[kMostFollowers];
        int nextSize = 0;
        for (int i = 0; i < waveSize; ++i) {
            int32_t followers[kMostFollowers];
            const int n = Followers(wave[i], followers);
            for (int k = 0; k < n; ++k) {
                if (!InRange(followers[k], LineTableSize)) continue;
                PrepareStage(followers[k]);
                if (nextSize < kMostFollowers) next[nextSize++] = followers[k];
            }
        }
        for (int i = 0; i < nextSize; ++i) wave[i] = next[i];
        waveSize = nextSize;
    }
}

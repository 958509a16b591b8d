/*
 * Checks numbers from the story before they serve as indexes, counts or line targets. A check
 * either answers yes or no, so the caller can skip the action, or returns a usable replacement.
 * Bad values go through WarnOnce, which words the message from kFields and lets the platform drop
 * repeats until ResetStoryWarnings forgets them.
 */
#include "game/guards.h"

#include <string>

#include "game/screen_areas.h"
#include "platform/report_once.h"
#include "save/save_slots.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

struct FieldText {
    const char* name;
    const char* consequence;
    bool minusOneIsNone;  // -1 is how the story says "none" here, not a typo
};

// Indexed by StoryField.
constexpr FieldText kFields[] = {
    {"rowCount", "it counts as 3", false},
    {"gainItem", "no item is gained", true},
    {"flagSet", "no flag is set", true},
    {"flagIndex", "no flag is set", false},
    {"bgm", "the music plays on", true},
    {"soundEffect", "no sound is played", true},
    {"choice", "no choice is offered", true},
    {"choice target", "the story ends", false},
    {"choice count", "nothing can be clicked and the story stays on this line", false},
    {"branch", "no branch is taken", true},
    {"branch testIndex", "the test fails", true},
    {"thenLine", "the story ends", false},
    {"elseLine", "the story ends", false},
    {"nextLine", "the story ends", true},
    {"background", "nothing is drawn", false},
    {"leftCharacter", "nothing is drawn", true},
    {"rightCharacter", "nothing is drawn", true},
    {"leftExpression", "nothing is drawn", false},
    {"rightExpression", "nothing is drawn", false},
    {"speakerCharacter", "no name is shown", true},
};
// Catches a missing row, but not two rows in the wrong order.
static_assert(sizeof kFields / sizeof kFields[0] == static_cast<int>(StoryField::Count));

constexpr const char* kStoryWarnings = "story field";

// Once per line and field: a story with a typo on a line that is read every
// frame must not flood stderr.
void WarnOnce(int32_t line, StoryField field, int32_t value) {
    const int f = static_cast<int>(field);
    const std::string key = std::to_string(line) + ' ' + std::to_string(f);
    platform::SayOnce(kStoryWarnings, key, "kelm: line %d: %s %d is out of range; %s\n", line,
                      kFields[f].name, value, kFields[f].consequence);
}

}  // namespace

bool StoryIndexOk(int32_t line, StoryField field, int32_t value, int32_t size) {
    if (value >= 0 && value < size) return true;
    // A -1 that means none still returns false, just without a warning.
    if (value != -1 || !kFields[static_cast<int>(field)].minusOneIsNone) WarnOnce(line, field, value);
    return false;
}

bool ChoiceCountOk(int32_t line, int32_t kind, int32_t count) {
    // A text choice is read for its first three options at most, so a larger count passes; a grid
    // must fit its cells.
    const int32_t most = kind == TextChoice ? INT32_MAX : kGridMaxCells;
    if (count >= 1 && count <= most) return true;
    WarnOnce(line, StoryField::ChoiceCount, count);
    return false;
}

int32_t CheckedRowCount(int32_t line, int32_t rowCount) {
    // Zero and negative counts pass unchanged and unwarned.
    if (rowCount <= 3) return rowCount;
    WarnOnce(line, StoryField::RowCount, rowCount);
    return 3;
}

int32_t CheckedLineTarget(int32_t line, StoryField field, int32_t target) {
    // Only the sign is tested: a target past the table's end comes back as it is.
    if (target >= 0) return target;
    WarnOnce(line, field, target);
    return LineEndSentinel;
}

void ResetStoryWarnings() {
    platform::ForgetSaid(kStoryWarnings);
    ForgetSlotWarnings();
}

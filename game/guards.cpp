#include "game/guards.h"

#include <cstdio>

#include "save/save_slots.h"
#include "story/line_table.h"

namespace {

struct FieldText {
    const char* name;
    const char* consequence;
};

// Indexed by StoryField.
constexpr FieldText kFields[] = {
    {"rowCount", "it counts as 3"},
    {"gainItem", "no item is gained"},
    {"flagSet", "no flag is set"},
    {"flagIndex", "no flag is set"},
    {"bgm", "the music plays on"},
    {"soundEffect", "no sound is played"},
    {"choice", "no choice is offered"},
    {"choice target", "the story ends"},
    {"branch", "no branch is taken"},
    {"branch testIndex", "the test fails"},
    {"thenLine", "the story ends"},
    {"elseLine", "the story ends"},
    {"nextLine", "the story ends"},
    {"background", "nothing is drawn"},
    {"leftCharacter", "nothing is drawn"},
    {"rightCharacter", "nothing is drawn"},
    {"leftExpression", "nothing is drawn"},
    {"rightExpression", "nothing is drawn"},
    {"speakerCharacter", "no name is shown"},
};
static_assert(sizeof kFields / sizeof kFields[0] == static_cast<int>(StoryField::Count));
static_assert(static_cast<int>(StoryField::Count) <= 32, "one bit per field in WarnedFields");

// One bit per field for each line: a story with a typo on a line that is
// read every frame must not flood stderr.
uint32_t WarnedFields[LineTableSize];
uint8_t WarnedSlots;

void WarnOnce(int32_t line, StoryField field, int32_t value) {
    const int f = static_cast<int>(field);
    if (line >= 0 && line < LineTableSize) {
        const uint32_t bit = 1u << f;
        if (WarnedFields[line] & bit) return;
        WarnedFields[line] |= bit;
    }
    std::fprintf(stderr, "kelm: line %d: %s %d is out of range; %s\n", line, kFields[f].name,
                 value, kFields[f].consequence);
}

}  // namespace

bool StoryIndexOk(int32_t line, StoryField field, int32_t value, int32_t size) {
    if (value >= 0 && value < size) return true;
    if (value != -1) WarnOnce(line, field, value);
    return false;
}

int32_t CheckedRowCount(int32_t line, int32_t rowCount) {
    if (rowCount <= 3) return rowCount;
    WarnOnce(line, StoryField::RowCount, rowCount);
    return 3;
}

int32_t CheckedLineTarget(int32_t line, StoryField field, int32_t target) {
    if (target >= 0) return target;
    WarnOnce(line, field, target);
    return LineEndSentinel;
}

bool SlotIsLoadable(int32_t slot) {
    if (slot < 0 || slot >= SaveSlotCount || SaveSlots[slot].used != 1) return false;
    const int32_t line = SaveSlots[slot].line;
    if (line >= 0 && line < LineTableSize) return true;
    if (!(WarnedSlots & (1u << slot))) {
        WarnedSlots |= static_cast<uint8_t>(1u << slot);
        std::fprintf(stderr, "kelm: save slot %d: line %d is not a line of the story; it is not loaded\n",
                     slot, line);
    }
    return false;
}

void ResetStoryWarnings() {
    for (uint32_t& w : WarnedFields) w = 0;
    WarnedSlots = 0;
}

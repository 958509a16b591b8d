// The range checks on story data and the save file. The story files are
// trusted, but one with a typo must never crash the game or read outside a
// table: every index is checked where it is used, and a bad one prints one
// line on stderr naming the line and the field, the first time it is met.
#pragma once

#include <cstdint>

// The line fields (and the fields of records a line names) that are checked.
enum class StoryField : int32_t {
    RowCount,
    GainItem,
    FlagSet,
    FlagIndex,
    Bgm,
    SoundEffect,
    Choice,
    ChoiceTarget,
    ChoiceCount,
    Branch,
    BranchTest,
    ThenLine,
    ElseLine,
    NextLine,
    Background,
    LeftCharacter,
    RightCharacter,
    LeftExpression,
    RightExpression,
    SpeakerCharacter,
    Count
};

// True when `value` indexes a table of `size` entries. Any other value is
// warned about once for this line and field, except -1 in a field where it
// means none.
bool StoryIndexOk(int32_t line, StoryField field, int32_t value, int32_t size);

// Whether a choice of this kind and count offers anything to click: a text
// choice needs at least one option, a grid one to twelve cells. On a choice
// line the message area does not answer, so without one the line can never
// be left (only a saved game leads away). Warned about once for the line.
bool ChoiceCountOk(int32_t line, int32_t kind, int32_t count);

// The rows the typewriter reveals: more than three counts as three.
int32_t CheckedRowCount(int32_t line, int32_t rowCount);

// A line index to go to. A negative one cannot be a line: the story ends
// there, as at 65535.
int32_t CheckedLineTarget(int32_t line, StoryField field, int32_t target);

// Forgets which warnings were given, the save slots' too; each game start
// reads the story afresh.
void ResetStoryWarnings();

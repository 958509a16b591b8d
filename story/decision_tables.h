// The story's decisions: choices offered on a line, branches taken when a
// line is left, and flag sets applied when a line is entered.
#pragma once

#include <cstdint>

constexpr int DecisionTableSize = 100;
constexpr int StoryFlagCount = 16;

enum ChoiceKind : int32_t { TextChoice = 0, CharacterChoice = 1, ItemChoice = 2 };

struct ChoiceRecord {
    int32_t kind;
    int32_t count;
    int32_t targets[12];
};

struct BranchRecord {
    int32_t kind;  // 0 tests story flags, 1 tests items, anything else goes to thenLine
    int32_t testIndex[3];
    int32_t testValue[3];
    int32_t thenLine;
    int32_t elseLine;
};

struct FlagSetRecord {
    int32_t flagIndex;
    int32_t value;
};

extern ChoiceRecord ChoiceTable[DecisionTableSize];
extern BranchRecord BranchTable[DecisionTableSize];
extern FlagSetRecord FlagSetTable[DecisionTableSize];
extern int32_t StoryFlags[StoryFlagCount];

int LoadChoiceTable();
int LoadBranchTable();
int LoadFlagSetTable();
// Empties the three tables and clears every story flag.
void ResetDecisionTables();

#include "story/decision_tables.h"

#include <cstring>

#include "story/story_file.h"

ChoiceRecord ChoiceTable[DecisionTableSize];
BranchRecord BranchTable[DecisionTableSize];
FlagSetRecord FlagSetTable[DecisionTableSize];
int32_t StoryFlags[StoryFlagCount];

namespace {

constexpr int ChoiceColumns = 14;
constexpr int BranchColumns = 9;
constexpr int FlagSetColumns = 2;

// Each file's column k is int k of its record, so a record must be exactly
// its columns.
static_assert(sizeof(ChoiceRecord) == ChoiceColumns * sizeof(int32_t));
static_assert(sizeof(BranchRecord) == BranchColumns * sizeof(int32_t));
static_assert(sizeof(FlagSetRecord) == FlagSetColumns * sizeof(int32_t));

template <typename Record, Record (&Table)[DecisionTableSize]>
void StoreDecisionField(int record, int column, const char* text, int) {
    if (record >= DecisionTableSize) return;
    StoreIntColumn(Table[record], column, ParseStoryNumber(text));
}

}  // namespace

int LoadChoiceTable() {
    return ReadStoryFile("resource/text/choice_test.dat", ChoiceColumns, 128,
                         StoreDecisionField<ChoiceRecord, ChoiceTable>, nullptr);
}

int LoadBranchTable() {
    return ReadStoryFile("resource/text/branch_test.dat", BranchColumns, 128,
                         StoreDecisionField<BranchRecord, BranchTable>, nullptr);
}

int LoadFlagSetTable() {
    return ReadStoryFile("resource/text/flagset_test.dat", FlagSetColumns, 64,
                         StoreDecisionField<FlagSetRecord, FlagSetTable>, nullptr);
}

void ResetDecisionTables() {
    std::memset(ChoiceTable, 0, sizeof ChoiceTable);
    std::memset(BranchTable, 0, sizeof BranchTable);
    std::memset(FlagSetTable, 0, sizeof FlagSetTable);
    std::memset(StoryFlags, 0, sizeof StoryFlags);
}

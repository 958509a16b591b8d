/*
 * Fills three fixed-size tables from story text files, one record at a time and one int per
 * column. Each loader passes ReadStoryFile its column count, a field capacity and a callback bound
 * to its table, and returns what that call returns. No loader clears its table first, so records a
 * new file doesn't reach keep their old values unless ResetDecisionTables runs before it.
 */
#include "story/decision_tables.h"

#include <cstring>

#include "platform/field_file.h"

ChoiceRecord ChoiceTable[DecisionTableSize];
BranchRecord BranchTable[DecisionTableSize];
FlagSetRecord FlagSetTable[DecisionTableSize];
int32_t StoryFlags[StoryFlagCount];

namespace {

constexpr int kChoiceColumns = 14;
constexpr int kBranchColumns = 9;
constexpr int kFlagSetColumns = 2;

// Each file's column k is int k of its record, so a record must be exactly
// its columns.
static_assert(sizeof(ChoiceRecord) == kChoiceColumns * sizeof(int32_t));
static_assert(sizeof(BranchRecord) == kBranchColumns * sizeof(int32_t));
static_assert(sizeof(FlagSetRecord) == kFlagSetColumns * sizeof(int32_t));

// The table is a template argument, so each instantiation already knows where to store and needs
// no context argument.
template <typename Record, Record (&Table)[DecisionTableSize]>
void StoreDecisionField(int record, int column, const char* text, int) {
    // Surplus records are dropped silently: record 99 is stored, record 100 is not.
    if (record >= DecisionTableSize) return;
    // For a choice, column 5 lands in targets[3], after kind, count and three targets.
    StoreIntColumn(Table[record], column, ParseStoryNumber(text));
}

}  // namespace

int LoadChoiceTable() {
    return ReadStoryFile("resource/text/choice_test.dat", kChoiceColumns, 128,
                         StoreDecisionField<ChoiceRecord, ChoiceTable>, nullptr);
}

int LoadBranchTable() {
    return ReadStoryFile("resource/text/branch_test.dat", kBranchColumns, 128,
                         StoreDecisionField<BranchRecord, BranchTable>, nullptr);
}

int LoadFlagSetTable() {
    return ReadStoryFile("resource/text/flagset_test.dat", kFlagSetColumns, 64,
                         StoreDecisionField<FlagSetRecord, FlagSetTable>, nullptr);
}

void ResetDecisionTables() {
    std::memset(ChoiceTable, 0, sizeof ChoiceTable);
    std::memset(BranchTable, 0, sizeof BranchTable);
    std::memset(FlagSetTable, 0, sizeof FlagSetTable);
    std::memset(StoryFlags, 0, sizeof StoryFlags);
}

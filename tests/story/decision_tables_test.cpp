// The choice, branch and flag-set files into their tables.
#include "story/decision_tables.h"

#include "app/game_reset.h"
#include "tests/support/story_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One loader with what a test needs to know of its table, so every file is
// held to the same rules.
struct DecisionFile {
    const char* path;
    int (*load)();
    int columns;
    void* table;
    size_t recordSize;
    // int `column` of record `record`, read the way the game reads it.
    int32_t (*field)(int record, int column);
};

// Columns 0 and 1 are the kind and the count; the other twelve map to targets[0] to targets[11],
// so column 13 is the last target.
int32_t ChoiceField(int record, int column) {
    const ChoiceRecord& c = ChoiceTable[record];
    return column == 0 ? c.kind : column == 1 ? c.count : c.targets[column - 2];
}

// Columns 1 to 3 are the three test indices, 4 to 6 the values that go with them, and 7 and 8 the
// two destination lines. Column 5, for instance, is testValue[1].
int32_t BranchField(int record, int column) {
    const BranchRecord& b = BranchTable[record];
    if (column == 0) return b.kind;
    if (column <= 3) return b.testIndex[column - 1];
    if (column <= 6) return b.testValue[column - 4];
    return column == 7 ? b.thenLine : b.elseLine;
}

int32_t FlagSetField(int record, int column) {
    const FlagSetRecord& f = FlagSetTable[record];
    return column == 0 ? f.flagIndex : f.value;
}

// The order matters: the example test addresses choices, branches and flag sets as entries 0, 1
// and 2. The column count has to match both the file format and the field function beside it.
const DecisionFile Files[] = {
    {"resource/text/choice_test.dat", LoadChoiceTable, 14, ChoiceTable, sizeof(ChoiceRecord),
     ChoiceField},
    {"resource/text/branch_test.dat", LoadBranchTable, 9, BranchTable, sizeof(BranchRecord),
     BranchField},
    {"resource/text/flagset_test.dat", LoadFlagSetTable, 2, FlagSetTable,
     sizeof(FlagSetRecord), FlagSetField},
};

// A record whose every field tells where it came from: record r, column c
// holds 1000 * (r + 1) + c, negated on odd columns.
int32_t Marked(int record, int column) {
    // Record 0, column 0 gives 1000 and record 2, column 3 gives -3003. No mark is 0, so a field
    // that was never written cannot pass for one that was. Columns stay far below 1000, so no two
    // fields share a mark.
    const int32_t value = 1000 * (record + 1) + column;
    return column % 2 ? -value : value;
}

// Each record ends in a line feed, the last one included. The test of the missing final line feed
// relies on this when it removes the last character.
std::string MarkedRecords(int first, int count, int columns) {
    std::string text;
    for (int r = first; r < first + count; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += std::to_string(Marked(r, c));
            text += c + 1 < columns ? "," : "\n";
        }
    }
    return text;
}

// The three tables are globals, so each test starts from zeroed records and leaves none behind.
// Several tests below count on 0 meaning "not stored".
class DecisionTablesTest : public testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    StoryFolder folder;
};

TEST_F(DecisionTablesTest, ExampleRecordsAreStoredFieldByField) {
    folder.Write(Files[0].path, "0,2,120,130,0,0,0,0,0,0,0,0,0,0\n5,3,1,2,3,4,5,6,7,8,9,10,11,12\n");
    folder.Write(Files[1].path, "0,2,-1,-1,1,0,0,200,210\n1,0,4,-1,1,0,0,300,310\n");
    // The same flag index appears twice: records are kept in file order and not merged. The second
    // also covers a negative value.
    folder.Write(Files[2].path, "3,0\n3,-7\n");
    // All three files are loaded before any check, so a loader that wrote into another's table
    // would be caught here too.
    for (const DecisionFile& file : Files) ASSERT_EQ(file.load(), 0) << file.path;

    const std::vector<std::vector<int32_t>> choices = {
        {0, 2, 120, 130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    const std::vector<std::vector<int32_t>> branches = {{0, 2, -1, -1, 1, 0, 0, 200, 210},
                                                        {1, 0, 4, -1, 1, 0, 0, 300, 310}};
    const std::vector<std::vector<int32_t>> flagSets = {{3, 0}, {3, -7}};
    const std::vector<std::vector<int32_t>>* expected[] = {&choices, &branches, &flagSets};
    for (int f = 0; f < 3; ++f) {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < Files[f].columns; ++c) {
                EXPECT_EQ(Files[f].field(r, c), (*expected[f])[r][c])
                    << Files[f].path << " record " << r << " column " << c;
            }
        }
    }
}

TEST_F(DecisionTablesTest, EveryColumnLandsInItsField) {
    for (const DecisionFile& file : Files) {
        SCOPED_TRACE(file.path);
        // Distinct marks expose swapped or shifted columns: column 2 of record 1 must read 2002
        // and nothing else in the file has that value.
        folder.Write(file.path, MarkedRecords(0, 3, file.columns));
        ASSERT_EQ(file.load(), 0);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < file.columns; ++c) {
                EXPECT_EQ(file.field(r, c), Marked(r, c)) << "record " << r << " column " << c;
            }
        }
    }
}

TEST_F(DecisionTablesTest, ShortFileLeavesLaterRecordsAsTheyWere) {
    for (const DecisionFile& file : Files) {
        SCOPED_TRACE(file.path);
        folder.Write(file.path, MarkedRecords(0, 10, file.columns));
        ASSERT_EQ(file.load(), 0);
        EXPECT_EQ(file.field(9, file.columns - 1), Marked(9, file.columns - 1));
        // Records 10 onwards were zeroed by the reset, so a single non-zero field here would mean
        // that the loader wrote past the end of the file's data.
        for (int r = 10; r < DecisionTableSize; ++r) {
            for (int c = 0; c < file.columns; ++c) {
                ASSERT_EQ(file.field(r, c), 0) << "record " << r << " column " << c;
            }
        }
    }
}

TEST_F(DecisionTablesTest, MissingFinalLineFeedLosesTheLastColumn) {
    for (const DecisionFile& file : Files) {
        SCOPED_TRACE(file.path);
        std::string text = MarkedRecords(0, 2, file.columns);
        // Cuts the final line feed, so the file ends in the digits of the last field. A field is
        // stored when its separator is read, so for choices -2013 is lost and the field keeps its
        // 0, while the column before it was ended by a comma. The load still returns 0.
        text.pop_back();
        folder.Write(file.path, text);
        ASSERT_EQ(file.load(), 0);
        const int last = file.columns - 1;
        EXPECT_EQ(file.field(1, last - 1), Marked(1, last - 1));
        EXPECT_EQ(file.field(1, last), 0) << "the unterminated last field was stored";
    }
}

TEST_F(DecisionTablesTest, MissingFileReturnsMinusOneAndKeepsTheTable) {
    for (const DecisionFile& file : Files) {
        SCOPED_TRACE(file.path);
        folder.Write(file.path, MarkedRecords(0, 2, file.columns));
        ASSERT_EQ(file.load(), 0);
        // The first load has filled the table, so after the file is gone the values must still be
        // those: record 1, column 1 stays -2001.
        std::remove(file.path);
        EXPECT_EQ(file.load(), -1);
        EXPECT_EQ(file.field(1, 1), Marked(1, 1));
    }
}

TEST_F(DecisionTablesTest, RecordsPastOneHundredAreIgnored) {
    // A write past one table would most likely land in a neighbouring one;
    // the sanitizer build and the fuzzers catch what this cannot see.
    for (const DecisionFile& file : Files) {
        SCOPED_TRACE(file.path);
        // Needed in each pass, because the table filled by the previous file would otherwise fail
        // the check that the other tables are all zero.
        ResetDecisionTables();
        folder.Write(file.path, MarkedRecords(0, 105, file.columns));
        ASSERT_EQ(file.load(), 0);
        // Record 99 is the last that fits; records 100 to 104 of the file have no place. Both its
        // first and last columns are checked to show that it was stored in full.
        EXPECT_EQ(file.field(99, 0), Marked(99, 0));
        EXPECT_EQ(file.field(99, file.columns - 1), Marked(99, file.columns - 1));
        for (const DecisionFile& other : Files) {
            if (&other == &file) continue;
            for (int r = 0; r < DecisionTableSize; ++r) {
                ASSERT_EQ(other.field(r, 0), 0) << other.path << " record " << r << " touched";
            }
        }
    }
}

}  // namespace

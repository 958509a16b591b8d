// The lines file into LineTable.
#include "story/line_table.h"

#include "app/game_reset.h"
#include "tests/support/story_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* LinesFile = "resource/text/lines_test.dat";
// "あいう" in Shift-JIS.
constexpr const char* Aiu = "\x82\xA0\x82\xA2\x82\xA4";

// The worked example: one typed row, character 4 on the left speaking,
// nobody on the right, music 0, the following line next.
std::string ExampleLine(const std::string& lineBreak = "\n") {
    // Twenty fields: the row count, three text rows (two empty here), then sixteen numbers from
    // stageShown in column 4 to soundEffect in column 19. The speaking character is not among
    // them; the loader derives it.
    return std::string("1,") + Aiu + ",,,1,4,-1,0,0,1,0,-1,0,-1,-1,-1,0,-1,0,-1" + lineBreak;
}

// A line with every field distinct, numbered from `base`.
std::string NumberedLine(int base, const std::string& lineBreak = "\n") {
    // NumberedLine(100) gives "100,row100,,,104,105,...,119", so a number in column c is always
    // base + c. The speaker side comes out as 109, which names no side, so the speaking character
    // is left alone.
    std::string line = std::to_string(base) + ",row" + std::to_string(base) + ",,,";
    for (int column = 4; column < 20; ++column) {
        line += std::to_string(base + column);
        line += column < 19 ? "," : lineBreak;
    }
    return line;
}

struct Field {
    const char* name;
    // A pointer to member lets one loop check the fields and name the one that differs.
    int32_t LineRecord::*member;
};
// In file order, except that speakerCharacter, which has no column, sits after speakerSide.
// Expected values must follow this order.
constexpr Field NumberFields[] = {
    {"rowCount", &LineRecord::rowCount},
    {"stageShown", &LineRecord::stageShown},
    {"leftCharacter", &LineRecord::leftCharacter},
    {"rightCharacter", &LineRecord::rightCharacter},
    {"leftExpression", &LineRecord::leftExpression},
    {"rightExpression", &LineRecord::rightExpression},
    {"speakerSide", &LineRecord::speakerSide},
    {"speakerCharacter", &LineRecord::speakerCharacter},
    {"background", &LineRecord::background},
    {"gainItem", &LineRecord::gainItem},
    {"column12", &LineRecord::column12},
    {"choice", &LineRecord::choice},
    {"branch", &LineRecord::branch},
    {"flagSet", &LineRecord::flagSet},
    {"bgm", &LineRecord::bgm},
    {"nextLine", &LineRecord::nextLine},
    {"column18", &LineRecord::column18},
    {"soundEffect", &LineRecord::soundEffect},
};

class LineTableTest : public testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    StoryFolder folder;
};

TEST_F(LineTableTest, WorkedExampleLine) {
    folder.Write(LinesFile, ExampleLine());
    ASSERT_EQ(LoadLineTable(), 0);
    const LineRecord& line = LineTable[0];
    EXPECT_STREQ(line.rows[0], Aiu);
    EXPECT_STREQ(line.rows[1], "");
    EXPECT_STREQ(line.rows[2], "");
    // The eighth value, 4, is the derived speaking character: side 1 is the left, where character
    // 4 stands.
    const int32_t expected[] = {1, 1, 4, -1, 0, 0, 1, 4, 0, -1, 0, -1, -1, -1, 0, -1, 0, -1};
    for (size_t i = 0; i < std::size(NumberFields); ++i) {
        EXPECT_EQ(line.*NumberFields[i].member, expected[i]) << NumberFields[i].name;
    }
    EXPECT_EQ(LineTable[1].rowCount, 0) << "one line fills one record";
}

TEST_F(LineTableTest, LfAndCrLfFilesReadAlikeAndRereadingChangesNothing) {
    std::string lf, crlf;
    for (int n = 0; n < 3; ++n) {
        lf += NumberedLine(100 * (n + 1));
        crlf += NumberedLine(100 * (n + 1), "\r\n");
    }
    folder.Write(LinesFile, lf);
    ASSERT_EQ(LoadLineTable(), 0);
    static LineRecord fromLf[4];
    // The fourth record is copied along with the three loaded ones, so the comparisons also cover
    // what lies just past the data.
    std::memcpy(fromLf, LineTable, sizeof fromLf);
    EXPECT_EQ(fromLf[2].soundEffect, 319);
    EXPECT_STREQ(fromLf[2].rows[0], "row300");
    EXPECT_EQ(fromLf[3].rowCount, 0) << "three lines fill three records";

    // Without this the records of the first file would still be there, and a CR LF load that
    // stored nothing would compare as equal.
    std::memset(LineTable, 0, sizeof fromLf);
    folder.Write(LinesFile, crlf);
    ASSERT_EQ(LoadLineTable(), 0);
    // Compares raw bytes, so it also notices differences behind the end of a row's text.
    EXPECT_EQ(std::memcmp(fromLf, LineTable, sizeof fromLf), 0) << "CR LF file differs";
    ASSERT_EQ(LoadLineTable(), 0);
    EXPECT_EQ(std::memcmp(fromLf, LineTable, sizeof fromLf), 0) << "second reading differs";
}

// The reset empties what the loads wrote; a shorter story loaded after it
// must not show the longer one's lines past its own end, nearby or far.
TEST_F(LineTableTest, ASecondShorterStoryLeavesNoOldLineBehind) {
    std::string longer;
    for (int k = 0; k < 40; ++k) longer += NumberedLine(100 + k);
    folder.Write(LinesFile, longer);
    ASSERT_EQ(LoadLineTable(), 0);
    ASSERT_EQ(LineTable[39].rowCount, 139);
    ResetGame();
    folder.Write(LinesFile, NumberedLine(500));
    ASSERT_EQ(LoadLineTable(), 0);
    EXPECT_EQ(LineTable[0].rowCount, 500);
    const LineRecord empty{};
    // Records 1 to 39 held the longer story; record 40 was never filled and guards its end. The
    // whole record is compared, row text included.
    for (int k = 1; k < 41; ++k)
        EXPECT_EQ(std::memcmp(&LineTable[k], &empty, sizeof empty), 0) << "record " << k << " kept";
}

TEST_F(LineTableTest, NineteenFieldLineShiftsLaterRecords) {
    std::string first = NumberedLine(100);
    // Cutting at the last comma takes ",119" and the line break with it, which is why a line feed
    // is put back below. Commas and line breaks both just end a field, so the 20th field of the
    // first record is the "200" that opens the next line.
    first.erase(first.rfind(','));  // drop column 19
    folder.Write(LinesFile, first + "\n" + NumberedLine(200) + NumberedLine(300));
    ASSERT_EQ(LoadLineTable(), 0);
    EXPECT_EQ(LineTable[0].column18, 118);
    EXPECT_EQ(LineTable[0].soundEffect, 200) << "takes the next line's first field";
    EXPECT_EQ(LineTable[1].rowCount, 0) << "\"row200\" read as a number";
    EXPECT_STREQ(LineTable[1].rows[0], "");
    // Record 1 starts at "row200", followed by the two empty rows of that line, so "204" lands in
    // the third row and the record ends with the "300" of the line after.
    EXPECT_STREQ(LineTable[1].rows[2], "204");
    EXPECT_EQ(LineTable[1].soundEffect, 300);
    EXPECT_EQ(LineTable[2].rowCount, 0);
    EXPECT_STREQ(LineTable[2].rows[0], "") << "the shift carries on through the file";
}

TEST_F(LineTableTest, MissingFinalLineFeedLosesLastFieldAndSpeaker) {
    // Markers that show which fields the incomplete record leaves untouched. The speaking
    // character keeps its 55 although the speaker side was read, so it is derived only when a
    // record is complete.
    LineTable[1].soundEffect = 77;
    LineTable[1].speakerCharacter = 55;
    std::string second = ExampleLine();
    second.pop_back();
    folder.Write(LinesFile, ExampleLine() + second);
    ASSERT_EQ(LoadLineTable(), 0);
    EXPECT_EQ(LineTable[1].nextLine, -1) << "earlier columns are stored";
    EXPECT_EQ(LineTable[1].soundEffect, 77);
    EXPECT_EQ(LineTable[1].speakerCharacter, 55);
    EXPECT_EQ(LineTable[0].speakerCharacter, 4);
}

TEST_F(LineTableTest, SpeakerCharacterFollowsSpeakerSide) {
    // The left character is 5 and the right one 8. Side 0 gives -1, sides 1 and 2 pick the
    // matching character, and any other side leaves the field as it was.
    const struct {
        int side;
        int32_t speaker;  // 9 is what the record held before
    } cases[] = {{0, -1}, {1, 5}, {2, 8}, {3, 9}, {-1, 9}, {4, 9}};
    std::string file;
    for (const auto& c : cases) {
        file += "1,x,,,1,5,8,0,0," + std::to_string(c.side) + ",0,-1,0,-1,-1,-1,0,-1,0,-1\n";
    }
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) LineTable[k].speakerCharacter = 9;
    folder.Write(LinesFile, file);
    ASSERT_EQ(LoadLineTable(), 0);
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        EXPECT_EQ(LineTable[k].speakerCharacter, cases[k].speaker) << "side " << cases[k].side;
    }
}

TEST_F(LineTableTest, EmptyMissingAndStoppedFilesLeaveTheTable) {
    LineTable[0].rowCount = 3;
    std::strcpy(LineTable[0].rows[0], "kept");
    LineTable[1].rowCount = 2;

    // A missing file gives -1, while an empty one counts as read and gives 0; neither touches the
    // table.
    EXPECT_EQ(LoadLineTable(), -1) << "no file";
    folder.Write(LinesFile, "");
    EXPECT_EQ(LoadLineTable(), 0) << "empty file";
    EXPECT_EQ(LineTable[0].rowCount, 3);
    EXPECT_STREQ(LineTable[0].rows[0], "kept");

    // A 0xFF byte ends the reading as the end of the file would. Placed first, it hides the
    // complete line behind it.
    folder.Write(LinesFile, "\xFF" + ExampleLine());
    EXPECT_EQ(LoadLineTable(), 0) << "0xFF first";
    EXPECT_EQ(LineTable[0].rowCount, 3);

    std::strcpy(LineTable[1].rows[0], "old");
    // The "1" was ended by its comma and replaces the old 2. "ab" meets 0xFF before any separator,
    // so it is not stored, and the line after it is never reached.
    folder.Write(LinesFile, ExampleLine() + "1,ab\xFF" + ExampleLine());
    EXPECT_EQ(LoadLineTable(), 0) << "0xFF after one line";
    EXPECT_STREQ(LineTable[0].rows[0], Aiu);
    EXPECT_EQ(LineTable[1].rowCount, 1) << "the field before 0xFF was complete";
    EXPECT_STREQ(LineTable[1].rows[0], "old") << "the field cut by 0xFF is dropped";
}

TEST_F(LineTableTest, LongRowsAreCutWholeAndOldTextDoesNotLinger) {
    // 2 + 62 double-byte characters fill 126 bytes; the 63rd would end at
    // byte 128, past the 127 a row holds.
    std::string longRow = "ab";
    for (int k = 0; k < 100; ++k) longRow += "\x82\xA0";
    // Past the 512-byte field capacity, then back in step.
    const std::string hugeRow(700, 'x');
    // All three rows overrun in different ways: double-byte text past the row, then two fields
    // past the field capacity. What does not fit is skipped up to the next comma, so the "z"
    // vanishes and the numbers keep their columns.
    std::string line = "3," + longRow + "," + hugeRow + "," + std::string(600, '7') +
                       "z,1,4,-1,0,0,1,0,-1,0,-1,-1,-1,0,-1,0,-1\n";
    folder.Write(LinesFile, line);
    ASSERT_EQ(LoadLineTable(), 0);
    const LineRecord& record = LineTable[0];
    EXPECT_EQ(std::strlen(record.rows[0]), 126u);
    EXPECT_EQ(std::string(record.rows[0], 126), longRow.substr(0, 126));
    EXPECT_EQ(record.rows[0][127], '\0');
    EXPECT_EQ(std::string(record.rows[1]), std::string(127, 'x'));
    EXPECT_EQ(std::string(record.rows[2]), std::string(127, '7'));
    EXPECT_EQ(record.stageShown, 1) << "the fields after an overlong one are not shifted";
    EXPECT_EQ(record.leftCharacter, 4);
    EXPECT_EQ(record.soundEffect, -1);

    // The reference still points at record 0, so this load overwrites the long rows. The bytes
    // after "abc" must all be zero, not just the terminator.
    folder.Write(LinesFile, "1,abc,,,1,4,-1,0,0,1,0,-1,0,-1,-1,-1,0,-1,0,-1\n");
    ASSERT_EQ(LoadLineTable(), 0);
    for (int i = 3; i < 128; ++i) {
        ASSERT_EQ(record.rows[0][i], '\0') << "byte " << i << " of a shorter row kept old text";
        ASSERT_EQ(record.rows[1][i], '\0') << "byte " << i << " of an emptied row kept old text";
    }
}

TEST_F(LineTableTest, NumberFieldReachingCapacityIsCut) {
    // 600 spaces: the 511 kept are all white space, so no digits remain.
    const std::string line =
        "1,a,b,c," + std::string(600, ' ') + "5,4,-1,0,0,1,0,-1,0,-1,-1,-1,0,-1,0,-1\n";
    folder.Write(LinesFile, line);
    ASSERT_EQ(LoadLineTable(), 0);
    EXPECT_EQ(LineTable[0].stageShown, 0);
    EXPECT_EQ(LineTable[0].leftCharacter, 4);
}

TEST_F(LineTableTest, RecordsBeyondTheTableAreIgnored) {
    std::string file;
    const std::string plain = "0,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    file.reserve((LineTableSize + 2) * plain.size());
    // Fills every record but the last with zeros, so that the first numbered line lands exactly in
    // the final place.
    for (int n = 0; n < LineTableSize - 1; ++n) file += plain;
    file += NumberedLine(1000);  // the last record, 65534
    file += NumberedLine(2000);  // no room for these two
    file += NumberedLine(3000);
    folder.Write(LinesFile, file);
    ASSERT_EQ(LoadLineTable(), 0);
    const LineRecord& last = LineTable[LineTableSize - 1];
    EXPECT_EQ(last.rowCount, 1000);
    EXPECT_STREQ(last.rows[0], "row1000");
    EXPECT_EQ(last.soundEffect, 1019);
    // Had the surplus lines wrapped round to the start of the table, this would hold 2000.
    EXPECT_EQ(LineTable[0].rowCount, 0);
}

}  // namespace

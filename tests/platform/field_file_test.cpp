// The one reader every story file and the save file go through.
#include "platform/field_file.h"

#include "tests/support/story_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// What the reader handed over, as "record.column=text" and end-of-record
// numbers, so a case reads like the file it came from.
std::vector<std::string> gStored;
// Holds the number of each finished record in the order reported; a record cut short by the end of
// the file leaves no entry.
std::vector<int> gEnded;

// The terminator and the length must agree: std::string(text) stops at the first zero byte, so a
// missing terminator or a wrong length shows up as a different size.
void RecordField(int record, int column, const char* text, int length) {
    EXPECT_EQ(std::string(text).size(), static_cast<size_t>(length))
        << "length disagrees with the terminator at " << record << "." << column;
    gStored.push_back(std::to_string(record) + "." + std::to_string(column) + "=" +
                      std::string(text, static_cast<size_t>(length)));
}

void RecordEnd(int record) { gEnded.push_back(record); }

// One input with the calls it must cause. The callbacks append to the two global lists, which are
// then compared whole, so order and surplus calls count as well as content.
struct ReadCase {
    const char* what;
    std::string bytes;
    int columns;
    // Counts the terminator: with 4, "abcdef" is stored as "abc", and the rest is skipped up to
    // the next separator.
    int capacity;
    std::vector<std::string> stored;
    std::vector<int> ended;
};

class ReadStoryFileTest : public testing::Test {
protected:
    // The lists are globals and outlive a test, so leftovers from the one before would fail the
    // comparisons.
    void SetUp() override {
        gStored.clear();
        gEnded.clear();
    }
    StoryFolder folder;
};

TEST_F(ReadStoryFileTest, FieldsRecordsAndEndsOfFile) {
    // A field's place follows from a running count: field n goes to record n / columns, column n %
    // columns. With 2 columns, "a,b,\nc,d\n" holds the fields a, b, empty, c and d. So c lands at
    // 1.1 and d at 2.0, and record 2 never ends because its second field is missing.
    const std::vector<ReadCase> cases = {
        {"comma and LF both end a field", "a,b\nc,d\n", 2, 64,
         {"0.0=a", "0.1=b", "1.0=c", "1.1=d"}, {0, 1}},
        {"CR stays in the field it follows", "a,b\r\nc,d\r\n", 2, 64,
         {"0.0=a", "0.1=b\r", "1.0=c", "1.1=d\r"}, {0, 1}},
        {"records are counted in fields, not lines", "a\nb,c\nd\n", 2, 64,
         {"0.0=a", "0.1=b", "1.0=c", "1.1=d"}, {0, 1}},
        {"no final LF drops the last field and its end of record", "a,b\nc,d", 2, 64,
         {"0.0=a", "0.1=b", "1.0=c"}, {0}},
        {"0xFF ends reading and drops the unfinished field", "a,b\nc\xFF,d\n", 2, 64,
         {"0.0=a", "0.1=b"}, {0}},
        {"0xFF right after a separator", "a,\xFF" "b\n", 2, 64, {"0.0=a"}, {}},
        {"empty file", "", 2, 64, {}, {}},
        {"empty fields and an empty line", ",\n\n", 3, 64, {"0.0=", "0.1=", "0.2="}, {0}},
        {"a trailing comma shifts what follows", "a,b,\nc,d\n", 2, 64,
         {"0.0=a", "0.1=b", "1.0=", "1.1=c", "2.0=d"}, {0, 1}},
        {"a field reaching the capacity is cut and the rest skipped", "abcdef,g\nhijk\n", 2,
         4, {"0.0=abc", "0.1=g", "1.0=hij"}, {0}},
        {"a field of exactly capacity - 1 bytes is whole", "abc,d\n", 2, 4,
         {"0.0=abc", "0.1=d"}, {0}},
        {"double-byte text passes through", "\x82\xA0\x81\x41,x\n", 2, 64,
         {"0.0=\x82\xA0\x81\x41", "0.1=x"}, {0}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, not for each case, so the lists are emptied here
        // again.
        gStored.clear();
        gEnded.clear();
        folder.Write("story.dat", c.bytes);
        // The result is 0 for an empty file and for one stopped by 0xFF as well; neither counts as
        // a failure.
        EXPECT_EQ(ReadStoryFile("story.dat", c.columns, c.capacity, RecordField, RecordEnd), 0);
        EXPECT_EQ(gStored, c.stored);
        EXPECT_EQ(gEnded, c.ended);
    }
}

// The file is read in blocks far smaller than a full lines file: fields and
// records that straddle one, and a field longer than a block, come out as in
// a small file.
TEST_F(ReadStoryFileTest, LongFilesReadWholeAcrossTheReads) {
    const std::string record = "abcdefg,hij\n";  // 12 bytes: no power of two divides evenly
    // With capacity 64, only 63 of these 204800 bytes are kept. The ",y" after them completes
    // record 0, which is why the loop numbers its records from 1.
    std::string bytes(200 * 1024, 'x');
    bytes += ",y\n";
    std::vector<std::string> expected = {"0.0=" + std::string(63, 'x'), "0.1=y"};
    const int records = 40000;  // about 480 KB
    for (int n = 1; n <= records; ++n) {
        bytes += record;
        expected.push_back(std::to_string(n) + ".0=abcdefg");
        expected.push_back(std::to_string(n) + ".1=hij");
    }
    // The comma ends "tail", so it is stored as column 0 of record 40001. 0xFF then stops the
    // reading, so that record gets no second field and no end.
    bytes += "tail,\xFF,never\n";
    expected.push_back(std::to_string(records + 1) + ".0=tail");
    folder.Write("story.dat", bytes);
    EXPECT_EQ(ReadStoryFile("story.dat", 2, 64, RecordField, RecordEnd), 0);
    EXPECT_EQ(gStored, expected);
    // Records 0 to 40000 ended, which makes 40001 entries with 40000 as the last.
    ASSERT_EQ(gEnded.size(), static_cast<size_t>(records + 1));
    EXPECT_EQ(gEnded.back(), records);
}

// A missing file is told from an empty one by the result alone, -1 against 0, since neither calls
// the callbacks.
TEST_F(ReadStoryFileTest, MissingFileReturnsMinusOneAndStoresNothing) {
    EXPECT_EQ(ReadStoryFile("no_such_file.dat", 2, 64, RecordField, RecordEnd), -1);
    EXPECT_TRUE(gStored.empty());
    EXPECT_TRUE(gEnded.empty());
}

// A null end callback must be skipped, not called, and the fields are still numbered by record.
TEST_F(ReadStoryFileTest, WorksWithoutAnEndOfRecordStep) {
    folder.Write("story.dat", "1,2\n3,4\n");
    EXPECT_EQ(ReadStoryFile("story.dat", 2, 64, RecordField, nullptr), 0);
    EXPECT_EQ(gStored, (std::vector<std::string>{"0.0=1", "0.1=2", "1.0=3", "1.1=4"}));
}

TEST_F(ReadStoryFileTest, AFileCanBeReadAgainAfterwards) {
    // The reader must close what it opens, including when 0xFF stops it.
    folder.Write("story.dat", "a,b\n\xFF");
    for (int pass = 0; pass < 40; ++pass) {
        ASSERT_EQ(ReadStoryFile("story.dat", 2, 64, RecordField, nullptr), 0) << "pass " << pass;
    }
}

// The rule these cases pin down: skip leading white space, take at most one sign, then read
// decimal digits up to the first other character. No digits gives 0, so "0x10" is 0 because
// reading stops at the x. Values outside 32 bits are clamped to the nearest limit instead of
// wrapping.
TEST(ParseStoryNumber, NumberRule) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-1", -1},
        {"+7", 7},
        {"007", 7},
        {" \t\v\f\r\n12", 12},
        {"12\r", 12},
        {"3abc", 3},
        {"65535", 65535},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"0x10", 0},
        {"\x82\x4F", 0},  // a full-width digit is not a digit
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseStoryNumber(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(CopyStoryText, CutsWholeCharactersAndZeroFills) {
    constexpr int Capacity = 8;  // seven bytes and the terminator
    // In "abcdef\x82\xA0" the lead byte would take index 6 and its trail byte index 7, which
    // belongs to the terminator. The whole character is dropped, and six bytes are kept although
    // seven would fit.
    const struct {
        const char* what;
        std::string text;
        std::string kept;
    } cases[] = {
        {"short text", "abc", "abc"},
        {"exactly seven bytes", "abcdefg", "abcdefg"},
        {"single bytes cut at seven", "abcdefghij", "abcdefg"},
        {"a double-byte character would straddle the cut", "abcdef\x82\xA0", "abcdef"},
        {"double-byte characters that fit", "a\x82\xA0\x82\xA0\x82\xA0", "a\x82\xA0\x82\xA0\x82\xA0"},
        {"all double-byte, odd room", "\x82\xA0\x82\xA0\x82\xA0\x82\xA0", "\x82\xA0\x82\xA0\x82\xA0"},
        // 0x9F is a trail byte here although it could start a character:
        // the cut must be found from the front.
        {"trail byte in the lead range at the cut", "a\x88\x9F\x88\x9F\x88\x9F" "bc",
         "a\x88\x9F\x88\x9F\x88\x9F"},
        {"half-width katakana are single bytes", "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8",
         "\xB1\xB2\xB3\xB4\xB5\xB6\xB7"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra byte lies past the capacity given to the copy and serves as a guard against
        // overruns.
        char destination[Capacity + 1];
        // Filling with X first means that a zero found later was written by the copy and was not
        // there by chance.
        std::fill(std::begin(destination), std::end(destination), 'X');
        CopyStoryText(destination, Capacity, c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(destination, c.kept.size()), c.kept);
        // Starts right after the kept text and runs to the end of the capacity, so it checks the
        // terminator as well as the padding. For seven kept bytes only index 7 is left.
        for (int i = static_cast<int>(c.kept.size()); i < Capacity; ++i) {
            EXPECT_EQ(destination[i], '\0') << "byte " << i << " not cleared";
        }
        EXPECT_EQ(destination[Capacity], 'X') << "wrote past the destination";
    }
}

}  // namespace

// The game description a game folder holds (resource/game.dat), read as the
// engine reads it at start-up: a sound one fills the tables, and a damaged
// or hostile one is refused with one line naming the record and the fault,
// leaving nothing half-read behind.
#include "story/game_description.h"

#include "tests/story/media_files.h"
#include "tests/support/story_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A description of the given records between a sound header and caption and
// an end that counts them, so a case spoils one thing only.
std::string Described(const std::vector<std::string>& records) {
    // The header is record 0 and the caption record 1, so the first record passed in is record 2.
    // That is why a single bad record is expected to be reported as "record 2", and the second of
    // two as "record 3".
    std::string text = "kelm-game,1,,,0,0,0\ncaption,0,Kelm,,0,0,0\n";
    for (const std::string& r : records) text += r + "\n";
    // The end record counts the records before it but not itself: the header, the caption and the
    // given ones. Two music records therefore close with "end,4"; a wrong count would be a second
    // fault beside the one under test.
    return text + "end," + std::to_string(records.size() + 2) + ",,,0,0,0\n";
}

// What the loader returned, 0 for success or -1 for a refusal, with its message. The tables are
// not copied here; the tests read them from the global Description.
struct Loaded {
    int status;
    std::string error;
};

// Each call loads into the same global Description, so a test must check it before calling Load
// again.
Loaded Load(const std::string& bytes) {
    StoryFolder folder;
    folder.Write(GameDescriptionPath, bytes);
    Loaded loaded;
    loaded.status = LoadGameDescription(&loaded.error);
    return loaded;
}

TEST(GameDescription, TheDemosFillsTheCastAndMusicTables) {
    const Loaded loaded = Load(DemoDescription());
    ASSERT_EQ(loaded.status, 0) << loaded.error;
    EXPECT_STREQ(Description.caption, "Kelm");
    EXPECT_STREQ(Description.cast[0].picture, "resource/img/character/ako_f.png");
    EXPECT_EQ(Description.cast[0].frameCount, 0);
    EXPECT_STREQ(Description.cast[8].picture, "resource/img/character/joshu.png");
    // 27 frames is the most the loader accepts for a sheet, and the grid of 7 by 4 has 28 cells,
    // so one stays spare.
    EXPECT_EQ(Description.cast[8].frameCount, 27);
    EXPECT_EQ(Description.cast[8].perRow, 7);
    EXPECT_EQ(Description.cast[8].rows, 4);
    // The table keeps the name as Shift-JIS, so the expected bytes are written as escapes; a UTF-8
    // literal would not match.
    EXPECT_STREQ(Description.cast[10].name, "\x9E\x4F");  // 朧
    EXPECT_STREQ(Description.expressions[26], "pondering");
    EXPECT_EQ(Description.music[1].loopPositionMs, 17143);
    EXPECT_EQ(Description.music[7].loopPositionMs, -1);
}

// Gaps in the tables are allowed. If an earlier test has loaded the demo in this process, these
// slots held its paths, so the empty strings also show that a load clears what the file leaves
// out.
TEST(GameDescription, EntriesItDoesNotGiveStayEmpty) {
    const Loaded loaded = Load(Described({"character,4,A,resource/a.png,1,1,1", "music,2,,resource/m.ogg,0,0,0"}));
    ASSERT_EQ(loaded.status, 0) << loaded.error;
    EXPECT_STREQ(Description.cast[0].picture, "");
    EXPECT_STREQ(Description.cast[5].picture, "");
    EXPECT_STREQ(Description.music[0].path, "");
    EXPECT_STREQ(Description.music[2].path, "resource/m.ogg");
}

TEST(GameDescription, ADamagedOrHostileFileIsRefusedWithOneLine) {
    const std::string demo = DemoDescription();
    std::string manyRecords = "kelm-game,1,,,0,0,0\n";
    // The first caption is record 1 and the second already breaks the rule, so the refusal is
    // expected at record 2 although about 440 KB of input is there.
    for (int i = 0; i < 20000; ++i) manyRecords += "caption,0,Kelm,,0,0,0\n";
    // A megabyte with no comma or newline to close the field, so the record never completes and
    // the file counts as cut short.
    const std::string oneHugeField = "kelm-game,1,,,0,0,0\ncaption,0," + std::string(1 << 20, 'A');
    // The case that uses this quotes the limit of 63 bytes as text, so a change to NameBytes must
    // be carried into that message too.
    const std::string longPlate(NameBytes, 'A');
    const struct {
        const char* what;
        std::string bytes;
        // Looked for anywhere in the error, so a case can quote just the part that sets its fault
        // apart.
        const char* says;
    } cases[] = {
        {"empty", "", "cut short after record 0"},
        {"cut in a record", demo.substr(0, demo.size() / 2), "cut short"},
        {"cut between records, before the end", demo.substr(0, demo.find("music,")), "cut short"},
        {"not a description", "PNG,1,2,3,4,5,6\n", "record 0: not a game description"},
        {"another version", "kelm-game,2,,,0,0,0\n", "version 2; this program reads version 1"},
        {"a character past the table", Described({"character,11,A,resource/a.png,1,1,1"}),
         "record 2: '11' is not an entry of the character table (0 to 10)"},
        {"a negative character", Described({"character,-1,A,resource/a.png,1,1,1"}), "not an entry"},
        {"a track past the table", Described({"music,8,,resource/m.ogg,0,0,0"}),
         "'8' is not an entry of the music table (0 to 7)"},
        {"a mood past the sheet", Described({"expression,27,calm,,0,0,0"}), "not an entry of the moods"},
        {"an entry twice", Described({"music,1,,resource/m.ogg,0,0,0", "music,1,,resource/n.ogg,0,0,0"}),
         "record 3: a second entry 1 of the music table"},
        {"a grid too small for its frames", Described({"character,4,A,resource/a.png,17,4,4"}),
         "17 frames do not fit a grid of 4x4"},
        {"a sheet without frames", Described({"character,4,A,resource/a.png,0,0,0"}), "do not fit"},
        {"more frames than a sheet keeps", Described({"character,4,A,resource/a.png,28,7,4"}),
         "the frames and grid are not 0 to 27 frames"},
        {"a face with a grid", Described({"character,0,A,resource/a.png,1,1,1"}), "is a face"},
        {"a loop before the start", Described({"music,0,,resource/m.ogg,-2,0,0"}), "the loop '-2' is not -1 or"},
        {"a loop past any track", Described({"music,0,,resource/m.ogg,86400001,0,0"}), "is not -1 or"},
        {"a number with more after it", Described({"music,0,,resource/m.ogg,12s,0,0"}), "the loop '12s'"},
        {"a number too long to hold", Described({"character,4,A,resource/a.png,99999999999,1,1"}),
         "the frames and grid"},
        {"a lead byte without its trail", Described({"character,4,\x88,resource/a.png,1,1,1"}),
         "the name plate is not Shift-JIS text"},
        {"a lead byte with a bad trail", "kelm-game,1,,,0,0,0\ncaption,0,\x88\x20,,0,0,0\nend,2,,,0,0,0\n",
         "the caption is not Shift-JIS text"},
        {"a control byte", Described({"expression,0,ca\x01lm,,0,0,0"}), "the mood is not Shift-JIS text"},
        {"a name plate too long", Described({"character,4," + longPlate + ",resource/a.png,1,1,1"}),
         "the name plate is longer than 63 bytes"},
        {"an empty picture", Described({"character,4,A,,1,1,1"}), "the picture is empty"},
        {"a path out of the folder", Described({"character,4,A,../../etc/passwd,1,1,1"}),
         "the picture '../../etc/passwd' is not a path inside the game folder"},
        {"an absolute path", Described({"music,0,,/etc/passwd,0,0,0"}), "is not a path inside the game folder"},
        {"a drive path", Described({"music,0,,C:/x.ogg,0,0,0"}), "is not a path inside the game folder"},
        {"an unknown record", Described({"sprite,0,A,resource/a.png,1,1,1"}), "unknown record 'sprite'"},
        {"a record after the end", Described({}) + "caption,0,X,,0,0,0\n", "a record after the end"},
        {"an end that miscounts", "kelm-game,1,,,0,0,0\ncaption,0,Kelm,,0,0,0\nend,5,,,0,0,0\n",
         "the end record does not count the 2 records before it"},
        {"no caption", "kelm-game,1,,,0,0,0\nend,1,,,0,0,0\n", "no caption"},
        {"a second caption", Described({"caption,0,Other,,0,0,0"}), "a second caption"},
        {"a huge file of records", manyRecords, "record 2: a second caption"},
        {"a huge field", oneHugeField, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = Load(c.bytes);
        EXPECT_EQ(loaded.status, -1);
        EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << "one line: " << loaded.error;
        // A backward search from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(loaded.error.rfind(GameDescriptionPath, 0), 0u) << "names the file: " << loaded.error;
        // In cases such as a character past the table, a sound caption comes before the bad
        // record, so an empty caption here shows that a refusal clears values already read.
        EXPECT_STREQ(Description.caption, "") << "nothing half-read is kept";
        EXPECT_STREQ(Description.cast[4].picture, "");
    }
}

TEST(GameDescription, AMissingFileSaysToCompileTheGame) {
    StoryFolder folder;
    // Removing a file that is not there returns false and does not throw, so this works whether or
    // not StoryFolder supplied one.
    std::filesystem::remove(GameDescriptionPath);
    std::string error;
    EXPECT_EQ(LoadGameDescription(&error), -1);
    EXPECT_NE(error.find("resource/game.dat is missing"), std::string::npos) << error;
    EXPECT_NE(error.find("kelm-storyc"), std::string::npos) << error;
}

}  // namespace

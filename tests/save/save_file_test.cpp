// savedata.dat: written byte for byte as the Windows game writes it, read
// through the story-file reader, and never lost to a failed save.
#include "save/save_slots.h"

#include "app/game_reset.h"
#include "tests/support/process_limits.h"
#include "tests/support/story_folder.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr const char* SaveFile = "savedata.dat";

// Thirty zeros with commas and a last one without: 31 fields in 61 bytes.
std::string ZeroRecord() {
    std::string record;
    for (int k = 0; k < 30; ++k) record += "0,";
    return record + "0";
}

// The eight records joined by `lineBreak`, without one after the last.
std::string JoinRecords(const std::string (&records)[SaveSlotCount], const std::string& lineBreak) {
    std::string text;
    for (int s = 0; s < SaveSlotCount; ++s) text += records[s] + (s < 7 ? lineBreak : "");
    return text;
}

// Every int of every slot distinct, with negatives and the 32-bit limits.
void FillDistinct() {
    for (int s = 0; s < SaveSlotCount; ++s) {
        SaveSlot& slot = SaveSlots[s];
        // Slots 2 and 5 get -2 and -5, so a negative `used` has to survive the file too.
        slot.used = s % 3 == 2 ? -s : 1;
        slot.line = s == 0 ? 65534 : s * 1000 + 7;
        for (int k = 0; k < 12; ++k) slot.items[k] = (k + s) % 4 == 0 ? -(k + 1) : (k + s) % 2;
        for (int k = 0; k < 16; ++k) slot.flags[k] = (k % 2 ? -1 : 1) * (s * 100 + k);
        // Nonzero on purpose: the file stores 0 for this field, so memory and file can be told
        // apart.
        slot.reserved = 900 + s;
    }
    // The limits sit in the first and last flag, so the widest numbers are tried at both ends of
    // the array.
    SaveSlots[3].flags[0] = INT32_MIN;
    SaveSlots[3].flags[15] = INT32_MAX;
}

::testing::AssertionResult SlotsEqual(const SaveSlot* a, const SaveSlot* b, bool withReserved) {
    for (int s = 0; s < SaveSlotCount; ++s) {
        SaveSlot x = a[s], y = b[s];
        // `x` and `y` are copies, so clearing the field here leaves the caller's slots as they
        // were.
        if (!withReserved) x.reserved = y.reserved = 0;
        if (std::memcmp(&x, &y, sizeof x) != 0) {
            return ::testing::AssertionFailure() << "slot " << s << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// The slots are global, so they are reset before and after each test to keep one test's values out
// of the next. The folder is a member: it exists before SetUp runs and outlasts TearDown.
class SaveFileTest : public testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    StoryFolder folder;
};

// Eight records of 61 bytes and seven two-byte line breaks make 488 + 14 = 502.
TEST_F(SaveFileTest, AllZeroFileIs502Bytes) {
    ASSERT_FALSE(folder.Exists(SaveFile));
    ASSERT_EQ(WriteSaveFile(), 0) << "saving creates the file";
    std::string records[SaveSlotCount];
    std::fill(std::begin(records), std::end(records), ZeroRecord());
    const std::string written = folder.Read(SaveFile);
    EXPECT_EQ(written.size(), 502u);
    EXPECT_EQ(written, JoinRecords(records, "\r\n"));
    EXPECT_FALSE(folder.Exists("savedata.dat.tmp")) << "temporary file left behind";
}

// Field positions follow the slot's layout: `used` is 0, `line` is 1, the items start at 2 and the
// flags at 14. So items[3] is field 5 and flags[2] is field 16.
TEST_F(SaveFileTest, WorkedExampleLineByteForByte) {
    SaveSlot& slot = SaveSlots[0];
    slot.used = 1;
    slot.line = 120;
    slot.items[0] = 1;
    slot.items[3] = 1;
    slot.flags[2] = 1;
    slot.reserved = 42;  // memory never reaches the file here
    ASSERT_EQ(WriteSaveFile(), 0);
    const std::string written = folder.Read(SaveFile);
    const std::string expected =
        "1,120,1,0,0,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    EXPECT_EQ(written.substr(0, expected.size()), expected);
    EXPECT_EQ(written.size(), 502u + 2) << "only \"120\" is longer than \"0\"";
}

TEST_F(SaveFileTest, RoundTripRestoresEverySlotAndRewritesTheSameBytes) {
    FillDistinct();
    SaveSlot saved[SaveSlotCount];
    std::memcpy(saved, SaveSlots, sizeof saved);
    ASSERT_EQ(WriteSaveFile(), 0);
    const std::string first = folder.Read(SaveFile);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 7);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\r'), 7);
    EXPECT_NE(first.back(), '\n');
    EXPECT_NE(first.find("-2147483648,"), std::string::npos);
    EXPECT_NE(first.find("2147483647,0"), std::string::npos);

    // A pattern no saved field holds, so a field the read skips shows up as 0x5A5A5A5A instead of
    // passing by luck.
    std::memset(SaveSlots, 0x5A, sizeof SaveSlots);
    ASSERT_EQ(ReadSaveFile(), 0);
    EXPECT_TRUE(SlotsEqual(SaveSlots, saved, false));
    // These seven fields are each ended by a line break, which counts as a separator, so the
    // stored 0 is taken.
    for (int s = 0; s < 7; ++s) EXPECT_EQ(SaveSlots[s].reserved, 0) << "slot " << s;
    EXPECT_EQ(SaveSlots[7].reserved, 0x5A5A5A5A) << "the file's last field has no separator";

    ASSERT_EQ(WriteSaveFile(), 0);
    EXPECT_EQ(folder.Read(SaveFile), first) << "read back and written again, bytes differ";
}

TEST_F(SaveFileTest, LineBreakStylesAndASingleLineReadAlike) {
    FillDistinct();
    ASSERT_EQ(WriteSaveFile(), 0);
    const std::string crlf = folder.Read(SaveFile);
    std::string lf, oneLine;
    // Dropping every CR gives the bare LF layout; turning each LF into a comma as well gives one
    // line of 8 * 31 = 248 values.
    for (char c : crlf) {
        if (c != '\r') lf += c;
        if (c != '\r') oneLine += c == '\n' ? ',' : c;
    }
    oneLine += '\n';  // so that the last field counts too
    SaveSlot fromCrLf[SaveSlotCount];
    ResetSaveSlots();
    ASSERT_EQ(ReadSaveFile(), 0);
    std::memcpy(fromCrLf, SaveSlots, sizeof fromCrLf);

    const struct {
        const char* what;
        std::string bytes;
    } layouts[] = {{"bare LF", lf}, {"one line of 248 values", oneLine}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // Without this reset, values left from the previous layout could hide a read that did
        // nothing. `reserved` stays out of the comparison because the last field is ended in one
        // layout and not in the other.
        ResetSaveSlots();
        folder.Write(SaveFile, layout.bytes);
        ASSERT_EQ(ReadSaveFile(), 0);
        EXPECT_TRUE(SlotsEqual(SaveSlots, fromCrLf, false));
    }
}

TEST_F(SaveFileTest, RecordMissingAFieldShiftsLaterFields) {
    std::string records[SaveSlotCount];
    for (int s = 0; s < SaveSlotCount; ++s) {
        records[s].clear();
        // Each value names its place, slot * 100 + field, so a shifted field tells where it came
        // from.
        for (int k = 0; k < 30; ++k) records[s] += std::to_string(s * 100 + k) + ",";
        records[s] += "0";
    }
    records[0].erase(0, records[0].find(',') + 1);  // slot 0 loses `used`
    // The closing line break ends the last "0", so it is still read into slot 7's last flag. One
    // field short, the file has 247 values for 248 places. Line breaks do not realign the records,
    // so the shift runs through to slot 7.
    folder.Write(SaveFile, JoinRecords(records, "\r\n") + "\r\n");
    ASSERT_EQ(ReadSaveFile(), 0);
    EXPECT_EQ(SaveSlots[0].used, 1) << "slot 0's line moved into used";
    EXPECT_EQ(SaveSlots[0].line, 2);
    EXPECT_EQ(SaveSlots[0].flags[15], 0) << "slot 0's reserved \"0\" moved into its last flag";
    EXPECT_EQ(SaveSlots[0].reserved, 100) << "slot 1's used became slot 0's reserved";
    EXPECT_EQ(SaveSlots[1].used, 101);
    EXPECT_EQ(SaveSlots[7].used, 701);
    EXPECT_EQ(SaveSlots[7].flags[14], 729);
    EXPECT_EQ(SaveSlots[7].flags[15], 0);
    EXPECT_EQ(SaveSlots[7].reserved, 0) << "the file ran out before slot 7's reserved";
}

TEST_F(SaveFileTest, BadInputIsCutAsChosen) {
    // A 77 in the expected values means the field was not touched. An overlong field is cut, but
    // the rest of it is skipped up to the comma, so 5 and 6 still land in the next two fields. The
    // 0xFF case loses the 5 before it too, since no separator ended that number. Text without
    // leading digits reads as 0, and "+3x" as 3.
    const struct {
        const char* what;
        std::string bytes;
        int32_t used, line, item0;
    } cases[] = {
        {"a field of 300 digits is cut at 127 and saturates", "1" + std::string(300, '0') +
                                                                   ",5,6,", INT32_MAX, 5, 6},
        {"a number followed by 300 letters", "1" + std::string(300, 'x') + ",5,6,", 1, 5, 6},
        {"130 spaces before the digits leave none within 127 bytes",
         std::string(130, ' ') + "9,5,6,", 0, 5, 6},
        {"0xFF ends reading", "1,5\xFF,6,", 1, 77, 77},
        {"no trailing separator", "1,5,6", 1, 5, 77},
        {"not a number", "one,-,+3x,", 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveSlots[0].used = SaveSlots[0].line = SaveSlots[0].items[0] = 77;
        folder.Write(SaveFile, c.bytes);
        // Damaged content still counts as a successful read; the return value does not report it.
        ASSERT_EQ(ReadSaveFile(), 0);
        EXPECT_EQ(SaveSlots[0].used, c.used);
        EXPECT_EQ(SaveSlots[0].line, c.line);
        EXPECT_EQ(SaveSlots[0].items[0], c.item0);
    }
}

// Twelve full records are offered for eight slots. Slot 7 must hold 700 to 730, which shows that
// the later records neither overwrite it nor wrap round. Its `reserved` is read here because a
// line break follows it.
TEST_F(SaveFileTest, RecordsPastTheEighthAreIgnored) {
    std::string text;
    for (int s = 0; s < 12; ++s) {
        for (int k = 0; k < 31; ++k) text += std::to_string(s * 100 + k) + (k < 30 ? "," : "\r\n");
    }
    folder.Write(SaveFile, text);
    ASSERT_EQ(ReadSaveFile(), 0);
    EXPECT_EQ(SaveSlots[7].used, 700);
    EXPECT_EQ(SaveSlots[7].reserved, 730);
}

// The return value separates the two cases, -1 for no file and 0 for an empty one, but neither may
// change a slot, `reserved` included.
TEST_F(SaveFileTest, MissingOrEmptyFileLeavesTheSlots) {
    FillDistinct();
    SaveSlot before[SaveSlotCount];
    std::memcpy(before, SaveSlots, sizeof before);
    EXPECT_EQ(ReadSaveFile(), -1);
    EXPECT_TRUE(SlotsEqual(SaveSlots, before, true));
    folder.Write(SaveFile, "");
    EXPECT_EQ(ReadSaveFile(), 0);
    EXPECT_TRUE(SlotsEqual(SaveSlots, before, true));
}

// One way for a save to fail. The loop below calls `arrange`, saves, then calls `undo`, and only
// then inspects the folder.
struct FailureCase {
    const char* what;
    // Makes the next save fail; false when it could not be arranged.
    std::function<bool(const StoryFolder&)> arrange;
    // Called even when `arrange` returned false, so it must cope with a setup that was only partly
    // made.
    std::function<void(const StoryFolder&)> undo;
    const char* reason;  // in the message, from the system
    const char* oldSave;  // where the old save's bytes must still be
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character on, so overlapping matches count separately: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A save that cannot be written must leave the previous save file as it
// was, leave no temporary file, keep the slots in memory and say so once.
// Every failure here binds root too, so the tests run as root in CI.
TEST_F(SaveFileTest, FailedSaveKeepsTheOldFileAndTheSlots) {
    // A save as the game writes it (a damaged one would first be kept aside).
    std::string oldFile;
    // Each record is 1, 77 and 29 zeros, the full 31 fields, with no line break after the last.
    for (int r = 0; r < SaveSlotCount; ++r) {
        oldFile += "1,77";
        for (int f = 2; f < 31; ++f) oldFile += ",0";
        if (r + 1 < SaveSlotCount) oldFile += "\r\n";
    }
    // Declared before the cases because their lambdas hold it by reference.
    ProcessLimits limits;
    // Together the cases stop the save at different stages: opening the temporary file, writing
    // it, and renaming it. Even an all-zero save takes 502 bytes, so the 200-byte limit is sure to
    // be hit partway.
    const FailureCase cases[] = {
        {"no file can be made (all the process may open are open)",
         [&](const StoryFolder&) { return limits.NoMoreFiles(); },
         [&](const StoryFolder&) { limits.Restore(); }, "Too many open files", SaveFile},
        {"disk full in the middle of the file",
         [&](const StoryFolder&) { return limits.FilesNoLargerThan(200); },
         [&](const StoryFolder&) { limits.Restore(); }, "File too large", SaveFile},
        {"temporary name taken by a folder",
         [](const StoryFolder&) { return std::filesystem::create_directory("savedata.dat.tmp"); },
         [](const StoryFolder&) { std::filesystem::remove("savedata.dat.tmp"); }, "File exists",
         SaveFile},
        // The new file is written whole, and the rename over a folder fails.
        {"savedata.dat is a folder",
         [&](const StoryFolder& f) {
             // The loop has just written a plain file under this name; it must go before a folder
             // can take its place. The old bytes then live inside that folder, and the clean-up at
             // the end of the loop removes it, so `undo` has nothing to do.
             std::filesystem::remove(SaveFile);
             f.Write("savedata.dat/old", oldFile);
             return std::filesystem::is_directory(SaveFile);
         },
         [](const StoryFolder&) {}, "Is a directory", "savedata.dat/old"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The old file is written before any limit applies, and it differs from the slots filled
        // next, so a save that replaced it would be noticed.
        folder.Write(SaveFile, oldFile);
        FillDistinct();
        SaveSlot before[SaveSlotCount];
        std::memcpy(before, SaveSlots, sizeof before);
        // Captured first: the capture opens a file, which the file limit
        // would refuse.
        testing::internal::CaptureStderr();
        const bool arranged = c.arrange(folder);
        const int result = arranged ? WriteSaveFile() : 0;
        // Undone before the captured text is fetched and before any assertion can leave the test,
        // since reading files needs the limits lifted and a limit left in place would spoil later
        // tests.
        c.undo(folder);
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(arranged) << message;
        EXPECT_EQ(result, -1);
        EXPECT_EQ(folder.Read(c.oldSave), oldFile);
        EXPECT_TRUE(SlotsEqual(SaveSlots, before, true));
        // A folder where the save should be is also named as unreadable.
        EXPECT_EQ(Count(message, "Could not write"), 1u) << message;
        EXPECT_NE(message.find("savedata.dat"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("the previous file is kept"), std::string::npos) << message;
        if (std::string(c.what) != "temporary name taken by a folder") {
            EXPECT_FALSE(folder.Exists("savedata.dat.tmp"));
        }
        // Removes either a file or a folder with its contents, so every case hands the save a free
        // name.
        std::filesystem::remove_all(SaveFile);
        // The slots stay usable: the next save that can be written is whole.
        ASSERT_EQ(WriteSaveFile(), 0);
        EXPECT_EQ(ReadSaveFile(), 0);
        // `reserved` is left out because the file stores 0 for it, whatever the slots held.
        EXPECT_TRUE(SlotsEqual(SaveSlots, before, false));
    }
}

}  // namespace

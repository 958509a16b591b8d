// The save file is written so that nothing planted beside it is followed or
// truncated, and a save file the game did not write whole is kept aside
// before the first save replaces it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/headless.h"
#include "save/save_slots.h"
#include "tests/support/temp_folder.h"

namespace {

// Moves into a fresh folder: the save file lives in the working directory.
class SaveWriteTest : public testing::Test {
protected:
    // The fixture gives each slot its own line number, 100 to 107, so a slot saved out of order or
    // lost shows up when the file is compared with SavedText.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        for (int s = 0; s < SaveSlotCount; ++s) SaveSlots[s] = SaveSlot{1, 100 + s, {}, {}, 0};
    }
    // This runs before the members are destroyed, so the process has already left the temporary
    // folder when that object goes away.
    void TearDown() override { std::filesystem::current_path(previous_); }

    bool IsRegular(const std::string& name) {
        // lstat reports on the name itself, so a link to a regular file does not count as regular;
        // stat would follow it and hide a link left in place.
        struct stat st {};
        return lstat((folder / name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    // Counts the debug lines that say the file was kept.
    static int KeptMessages() {
        // The debug lines pile up over the cases of a test, so callers take this count before a
        // save and compare it with the count afterwards.
        const auto& lines = platform::headless::DebugLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(),
                                           "savedata.dat was damaged; kept as savedata.dat.bak"));
    }

    TempFolder folder;
    TempFolder outside;  // where planted links point
    std::filesystem::path previous_;
};

// Eight records of 31 numbers as the game writes them.
std::string WellFormed(const char* lineBreak, bool breakAtEnd) {
    // Record r starts with r % 2 and -r * 1000, so record 3 begins "1,-3000", and 29 zeros bring
    // it to 31 numbers. The mix covers both used flags and negative values. breakAtEnd decides
    // only whether a break follows the eighth record.
    std::string text;
    for (int r = 0; r < 8; ++r) {
        text += std::to_string(r % 2) + "," + std::to_string(-r * 1000);
        for (int f = 2; f < 31; ++f) text += ",0";
        if (r < 7 || breakAtEnd) text += lineBreak;
    }
    return text;
}

// What the slots of the fixture save as.
std::string SavedText() {
    // Each record is the used flag, the line number, 28 zeros with commas and a last zero without
    // one, 31 numbers in all. CRLF stands between records and not after the last, so the
    // comparison is exact to the byte.
    std::string text;
    for (int s = 0; s < 8; ++s) {
        text += "1," + std::to_string(100 + s) + ",";
        for (int f = 2; f < 30; ++f) text += "0,";
        text += s < 7 ? "0\r\n" : "0";
    }
    return text;
}

struct Planted {
    const char* what;
    std::function<void(const TempFolder& folder, const TempFolder& outside)> plant;
};

TEST_F(SaveWriteTest, NothingAtTheTemporaryNameIsFollowedOrTruncated) {
    // The first four cases occupy the temporary name and the last one the save name itself. The
    // pipe matters because a plain open for writing would block on it until a reader came.
    const Planted cases[] = {
        {"link to a file elsewhere",
         [](const TempFolder& f, const TempFolder& o) {
             o.Write("target", "precious");
             symlink((o / "target").c_str(), (f / "savedata.dat.tmp").c_str());
         }},
        {"dangling link (its target must not be created)",
         [](const TempFolder& f, const TempFolder& o) {
             symlink((o / "target").c_str(), (f / "savedata.dat.tmp").c_str());
         }},
        {"leftover of a killed save",
         [](const TempFolder& f, const TempFolder&) { f.Write("savedata.dat.tmp", "1,2,3,half a sa"); }},
        {"named pipe", [](const TempFolder& f, const TempFolder&) { mkfifo((f / "savedata.dat.tmp").c_str(), 0600); }},
        {"savedata.dat itself a link to a file elsewhere",
         [](const TempFolder& f, const TempFolder& o) {
             o.Write("target", "precious");
             symlink((o / "target").c_str(), (f / "savedata.dat").c_str());
         }},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left a finished save here, and symlink fails on a name that exists.
        // remove takes away a link itself and leaves its target alone.
        std::filesystem::remove("savedata.dat");
        std::filesystem::remove((outside / "target"));
        c.plant(folder, outside);
        const std::string before = outside.Read("target");
        ASSERT_EQ(WriteSaveFile(), 0);
        EXPECT_EQ(outside.Read("target"), before);
        EXPECT_TRUE(IsRegular("savedata.dat"));
        // exists follows links and returns false for a dangling one, so is_symlink is asked as
        // well.
        EXPECT_FALSE(std::filesystem::exists(folder / "savedata.dat.tmp") ||
                     std::filesystem::is_symlink(folder / "savedata.dat.tmp"));
        EXPECT_EQ(folder.Read("savedata.dat"), SavedText());
        SaveSlots[3] = SaveSlot{};
        ASSERT_EQ(ReadSaveFile(), 0);
        EXPECT_EQ(SaveSlots[3].line, 103);
    }
}

TEST_F(SaveWriteTest, DamagedFileIsKeptOnceBeforeTheFirstSave) {
    const std::string good = WellFormed("\r\n", false);
    std::string missingField = good, extraField = good, blankLines = good;
    // The first record begins "0,0,0,0", so the first ",0,0" sits at index 1 and erasing two
    // characters leaves it with 30 numbers. The insertion below gives that record 32 instead.
    missingField.erase(missingField.find(",0,0"), 2);
    extraField.insert(extraField.find("\r\n"), ",5");
    blankLines.replace(blankLines.find("\r\n"), 2, "\r\n\r\n");
    // Each text breaks the format in one way. Cutting at the last CRLF drops the eighth record,
    // substr(1) swaps the first field's single digit for the oversized number, and length 21 takes
    // in the literal's terminating zero byte.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a field missing", missingField},
        {"a field too many", extraField},
        {"a blank line between records", blankLines},
        {"0xFF before the first record", "\xFF" + good},
        {"seven records", good.substr(0, good.rfind("\r\n"))},
        {"a number past 32 bits", "99999999999" + good.substr(1)},
        {"empty", ""},
        {"garbage", std::string("\x01\x02 not a save at all", 21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("savedata.dat.bak");
        folder.Write("savedata.dat", c.text);
        // A damaged file does not make the read fail: it returns 0 here for every case, the empty
        // file included.
        ASSERT_EQ(ReadSaveFile(), 0);
        const int messages = KeptMessages();
        testing::internal::CaptureStderr();
        ASSERT_EQ(WriteSaveFile(), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.Read("savedata.dat.bak"), c.text);
        EXPECT_EQ(KeptMessages(), messages + 1);
        EXPECT_NE(err.find("savedata.dat was damaged; kept as savedata.dat.bak"), std::string::npos) << err;
        // The file is the game's own now: the next save keeps nothing more.
        folder.Write("savedata.dat.bak", "untouched");
        ASSERT_EQ(WriteSaveFile(), 0);
        // The marker text would be overwritten if the second save kept a copy again.
        EXPECT_EQ(folder.Read("savedata.dat.bak"), "untouched");
        EXPECT_EQ(KeptMessages(), messages + 1);
    }
}

// The reader's idea of well formed is wider than what the game writes: bare LF breaks and a break
// after the eighth record are accepted too. No case may create the .bak file, so nothing is
// removed between cases.
TEST_F(SaveWriteTest, WellFormedFileIsNeverCopied) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as the game writes it", WellFormed("\r\n", false)},
        {"LF line breaks", WellFormed("\n", false)},
        {"a line break after the last record", WellFormed("\r\n", true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("savedata.dat", c.text);
        ASSERT_EQ(ReadSaveFile(), 0);
        const int messages = KeptMessages();
        ASSERT_EQ(WriteSaveFile(), 0);
        EXPECT_FALSE(std::filesystem::exists(folder / "savedata.dat.bak"));
        EXPECT_EQ(KeptMessages(), messages);
    }
}

// A damaged file that cannot be kept aside is not replaced either.
TEST_F(SaveWriteTest, DamagedFileThatCannotBeKeptIsNotReplaced) {
    folder.Write("savedata.dat", "damaged");
    // A directory holding the backup name makes keeping the file fail, so the save has to give up
    // with -1 before it touches savedata.dat.
    ASSERT_EQ(mkdir((folder / "savedata.dat.bak").c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSaveFile(), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.Read("savedata.dat"), "damaged");
    EXPECT_NE(err.find("not replaced"), std::string::npos) << err;
}

}  // namespace

// The Windows side of the platform's files, run under Wine (or on Windows):
// names outside ASCII, the atomic replace, and the things that answer to a
// file name without being a file.
#include <gtest/gtest.h>

#include <process.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/game_folders.h"
#include "platform/os.h"
#include "save/save_slots.h"

namespace {

namespace os = platform::os;

// A folder of the test's own, named in Japanese the way a player's user
// folder often is: 山田のゲーム.
class WindowsFiles : public testing::Test {
protected:
    void SetUp() override {
        folder_ = "kelm-test-" + std::to_string(_getpid()) + "-\xe5\xb1\xb1\xe7\x94\xb0\xe3\x81\xae\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0";
        ASSERT_TRUE(os::MakeFolder(folder_));
    }
    void TearDown() override {
        for (const char* name : {"a.txt", "b.txt", "savedata.dat", "savedata.dat.bak", "savedata.dat.tmp", "sub"})
            os::Remove(folder_ + "/" + name);
        platform::files::SetFolders("", "");
    }
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        os::Remove(path);
        const int h = os::CreateNew(path);
        EXPECT_GE(h, 0) << path;
        EXPECT_TRUE(os::WriteAll(h, bytes.data(), bytes.size()));
        EXPECT_TRUE(os::Sync(h));
        EXPECT_TRUE(os::Close(h));
        return path;
    }
    std::string Get(const std::string& path) {
        os::FileLook look;
        const int h = os::OpenForReading(path, &look);
        if (h < 0) return "<none>";
        std::string bytes(look.size, '\0');
        const ptrdiff_t got = os::Read(h, bytes.data(), bytes.size());
        os::Close(h);
        return got == static_cast<ptrdiff_t>(bytes.size()) ? bytes : "<short>";
    }
    std::string folder_;
};

TEST_F(WindowsFiles, WritesReplacesAndReadsUnderANonAsciiName) {
    const std::string a = Put("a.txt", "old");
    const std::string b = Put("b.txt", "new bytes");
    EXPECT_EQ(os::LookAt(a).kind, os::FileKind::Regular);
    EXPECT_EQ(os::LookAt(a).size, 3u);
    ASSERT_TRUE(os::Replace(b, a));
    EXPECT_EQ(Get(a), "new bytes");
    EXPECT_EQ(os::LookAt(b).kind, os::FileKind::Missing);
    const unsigned char* mapped = nullptr;
    os::FileLook look;
    const int h = os::OpenForReading(a, &look);
    ASSERT_GE(h, 0);
    mapped = os::Map(h, look.size);
    os::Close(h);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped, "new bytes", 9), 0);
    os::Unmap(mapped, look.size);
}

TEST_F(WindowsFiles, CreateNewTakesTheNameFromALeftoverFileButNotFromAFolder) {
    Put("a.txt", "what a killed writer left");
    const int h = os::CreateNew(folder_ + "/a.txt");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(os::Close(h));
    EXPECT_EQ(os::LookAt(folder_ + "/a.txt").size, 0u);
    ASSERT_TRUE(os::MakeFolder(folder_ + "/sub"));
    EXPECT_EQ(os::CreateNew(folder_ + "/sub"), -1);
    EXPECT_EQ(os::LookAt(folder_ + "/sub").kind, os::FileKind::Folder);
}

TEST_F(WindowsFiles, RefusesWhatIsNotARegularFile) {
    struct Case {
        std::string path;
        os::FileKind kind;
    } cases[] = {
        {folder_, os::FileKind::Folder},
        {"NUL", os::FileKind::Other},  // a device that answers to a name in every folder
        {folder_ + "/missing.txt", os::FileKind::Missing},
        {std::string("bad-\xc0\xaf") + "name", os::FileKind::Missing},  // not UTF-8: never opened
    };
    for (const Case& c : cases) {
        os::FileLook look;
        EXPECT_EQ(os::OpenForReading(c.path, &look), -1) << c.path;
        EXPECT_EQ(look.kind, c.kind) << c.path;
    }
    uint64_t size = 0;
    EXPECT_EQ(platform::files::OpenForReading("NUL", 1024, &size), -1);
}

TEST_F(WindowsFiles, TheSaveFileRoundTripsAndADamagedOneIsKeptAside) {
    platform::files::SetFolders("", folder_);
    const std::string damaged = "not a save file";
    Put("savedata.dat", damaged);
    ResetSaveSlots();
    SaveSlots[2].used = 1;
    SaveSlots[2].line = 123;
    SaveSlots[2].flags[5] = 7;
    ASSERT_EQ(WriteSaveFile(), 0);
    EXPECT_EQ(Get(folder_ + "/savedata.dat.bak"), damaged);
    ResetSaveSlots();
    ASSERT_EQ(ReadSaveFile(), 0);
    EXPECT_EQ(SaveSlots[2].used, 1);
    EXPECT_EQ(SaveSlots[2].line, 123);
    EXPECT_EQ(SaveSlots[2].flags[5], 7);
    EXPECT_EQ(SaveSlots[0].used, 0);
}

// A game unpacked anywhere: its data is looked for where it was started and
// beside kelm.exe, and a message without data names those two folders once
// each, as the player's system spells them (not in the local code page,
// with backslashes), and no Linux install folder.
TEST_F(WindowsFiles, LooksForItsDataWhereStartedAndBesideItselfOnly) {
    namespace fs = std::filesystem;
    const fs::path before = fs::current_path();
    const fs::path here(std::u8string(folder_.begin(), folder_.end()));
    fs::current_path(here);
    const platform::files::GameFolders none = platform::files::LocateGameDataHere();
    fs::create_directory("resource");
    const platform::files::GameFolders found = platform::files::LocateGameDataHere();
    fs::remove("resource");
    fs::current_path(before);

    EXPECT_FALSE(none.found);
    const std::string program = os::ProgramPath();
    const std::string programFolder = program.substr(0, program.rfind('/'));
    ASSERT_EQ(none.searched.size(), 2u) << platform::files::NoDataMessage(none);
    EXPECT_TRUE(none.searched[0].ends_with("/" + folder_)) << none.searched[0];
    EXPECT_EQ(none.searched[1], programFolder);
    // In Windows' own form, with what to do.
    const std::string message = platform::files::NoDataMessage(none);
    EXPECT_EQ(message.find('/'), std::string::npos) << message;
    EXPECT_NE(message.find("Extract the whole zip first"), std::string::npos) << message;
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.data, "");  // the working folder's files stay relative
}

TEST(WindowsProgram, NamesItsOwnExecutable) {
    const std::string path = os::ProgramPath();
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe") << path;
}

}  // namespace

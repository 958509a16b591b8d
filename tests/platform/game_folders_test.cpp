// Where the game's relative paths lead: the working directory when it holds
// the data, else the program's folder, else the installed data with the
// player's own folder for saves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/file_access.h"
#include "platform/game_folders.h"
#include "platform/platform.h"
#include "tests/support/process_limits.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::GameFolders;
using platform::files::LocateGameData;

TEST(GameFoldersTest, FirstFolderHoldingTheDataIsUsed) {
    TempFolder t;
    for (const char* f : {"work", "prog", "inst", "inst2", "user"}) mkdir((t / f).c_str(), 0700);
    const std::string work = t / "work", prog = t / "prog", inst = t / "inst", inst2 = t / "inst2",
                      user = t / "user";
    const struct {
        const char* what;
        std::vector<std::string> holding;  // folders given a resource/ folder
        bool found;
        std::string data, save;
    } cases[] = {
        {"working directory (relative paths, as always)", {work, prog, inst}, true, "", ""},
        {"program's folder: a portable copy saves beside it", {prog, inst}, true, prog, prog},
        {"installed: saves in the player's folder", {inst}, true, inst, user},
        {"the second installed folder", {inst2}, true, inst2, user},
        {"nowhere", {}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {work, prog, inst, inst2}) std::filesystem::remove(f + "/resource");
        for (const std::string& f : c.holding) mkdir((f + "/resource").c_str(), 0700);
        const GameFolders g = LocateGameData(work, prog, {inst, inst2}, user);
        EXPECT_EQ(g.found, c.found);
        EXPECT_EQ(g.data, c.data);
        EXPECT_EQ(g.user, c.save);
    }
    // A file named resource is no data folder, and the message names every
    // folder looked in, once each.
    t.Write("work/resource", "");
    const GameFolders none = LocateGameData(work, work, {inst, inst2}, user);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(platform::files::NoDataMessage(none),
              "kelm: no game data (resource/) in " + work + ", " + inst + " or " + inst2);
}

TEST(GameFoldersTest, RenamedProgramLooksForTheDataOfItsOwnName) {
    using Folders = std::vector<std::string>;
    const struct {
        const char* program;
        const char* name;
        const char* fromProgram;
        const char* configured;
        Folders installed;
    } cases[] = {
        {"/usr/games/kelm", "kelm", "../share/games/kelm", "/usr/share/games/kelm",
         {"/usr/share/games/kelm", "/usr/share/games/kelm"}},
        // An author's package built whole keeps the program kelm and its
        // data under the package's name.
        {"/opt/x/bin/kelm", "kelm", "../share/lighthouse", "/usr/local/share/lighthouse",
         {"/opt/x/share/lighthouse", "/usr/local/share/lighthouse"}},
        // Packed: the program is renamed after its package, however the
        // engine was configured.
        {"/usr/games/my-mystery", "my-mystery", "../share/kelm", "/usr/local/share/kelm",
         {"/usr/share/games/my-mystery"}},
        // Kelm's own tools beside it play what kelm plays.
        {"/usr/games/kelm-play", "kelm", "../share/games/kelm", "/usr/share/games/kelm",
         {"/usr/share/games/kelm", "/usr/share/games/kelm"}},
        {"C:/Games/My Mystery/my-mystery.exe", "my-mystery", "", "", {}},
        {"", "kelm", "../share/kelm", "/usr/local/share/kelm", {"/usr/local/share/kelm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string program = c.program;
        const std::string name = platform::files::GameNameOf(program);
        EXPECT_EQ(name, c.name);
        const std::string folder = program.substr(0, program.empty() ? 0 : program.rfind('/'));
        EXPECT_EQ(platform::files::InstalledFolders(folder, name, c.fromProgram, c.configured), c.installed);
    }
}

class InstalledFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        data = t / "share/kelm";
        user = t / "home/.local/share/kelm";  // not there until the first write
        t.Write("share/kelm/resource/text/a.dat", "installed");
        t.Write("share/kelm/resource/text/b.dat", "installed");
        platform::files::SetFolders(data, user);
    }
    void TearDown() override { platform::files::SetFolders("", ""); }
    TempFolder t;
    std::string data, user;
};

TEST_F(InstalledFoldersTest, ReadsTakeThePlayersCopyFirstAndWritesGoOnlyThere) {
    const std::string installedBefore = t.Read("share/kelm/resource/text/a.dat");
    ASSERT_EQ(platform::FileWrite("resource/text/a.dat", "mine", 4), 0);
    EXPECT_EQ(t.Read("home/.local/share/kelm/resource/text/a.dat"), "mine");
    EXPECT_EQ(t.Read("share/kelm/resource/text/a.dat"), installedBefore);
    struct stat st {};
    ASSERT_EQ(stat(user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's folder is private";

    auto readAll = [](const char* path) {
        std::string text;
        const int f = platform::FileOpen(path);
        for (int b; f != 0 && (b = platform::FileReadByte(f)) >= 0;) text += static_cast<char>(b);
        platform::FileClose(f);
        return f == 0 ? std::string("<none>") : text;
    };
    EXPECT_EQ(readAll("resource/text/a.dat"), "mine");
    EXPECT_EQ(readAll("resource/text/b.dat"), "installed");
    EXPECT_EQ(readAll("resource/text/c.dat"), "<none>");
    EXPECT_EQ(readAll("savedata.dat"), "<none>");
}

// A save the player's folder will not take keeps the old file and says so:
// no file can be made there (the process's file limit, which binds root as a
// read-only folder would not) and a full disk (a file-size limit).
TEST_F(InstalledFoldersTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    t.Write("home/.local/share/kelm/savedata.dat", "old save");
    ProcessLimits limits;
    const struct {
        const char* what;
        std::function<bool()> arrange;
    } cases[] = {
        {"no file can be made", [&] { return limits.NoMoreFiles(); }},
        // Room for the line on stderr (a file too), not for the save.
        {"disk full", [&] { return limits.FilesNoLargerThan(1000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Captured first: the capture opens a file, which the file limit
        // would refuse.
        testing::internal::CaptureStderr();
        const bool arranged = c.arrange();
        const std::string newSave(4000, '1');
        const int result = arranged ? platform::FileWrite("savedata.dat", newSave.data(), 4000) : 0;
        limits.Restore();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(arranged) << err;
        EXPECT_EQ(result, -1);
        EXPECT_EQ(t.Read("home/.local/share/kelm/savedata.dat"), "old save");
        EXPECT_FALSE(std::filesystem::exists(user + "/savedata.dat.tmp"));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(user + "/savedata.dat"), std::string::npos) << err;
        EXPECT_NE(err.find("previous file is kept"), std::string::npos) << err;
    }
}

// Where the system keeps a user's files apart from the programs (Windows'
// %APPDATA%), the game's go into a folder named after it.
TEST(UserFolderNameTest, IsTheGamesNameWhereEverySystemTakesIt) {
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Kelm", "Kelm"},
        {"潮見荘の鈴", "潮見荘の鈴"},
        {"A Night at the Inn", "A Night at the Inn"},
        {"Who? Me: a \"mystery\" <1/2>", "Who_ Me_ a _mystery_ _1_2_"},
        {"back\\slash|pipe*star", "back_slash_pipe_star"},
        {"tab\tand\nnewline", "tab_and_newline"},
        {"  dots and spaces at the ends. . ", "dots and spaces at the ends"},
        {"...", "Kelm"},
        {"", "Kelm"},
        {"con", "Kelm"},
        {"NUL.txt", "Kelm"},
        {"COM1", "Kelm"},
        {"lpt9 .story", "Kelm"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        // Cut at a character, not inside one.
        {"あいうえおかきくけこさしすせそたちつてとなにぬねの", "あいうえおかきくけこさしすせそたちつてとな"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::files::UserFolderName(c.name), c.folder) << c.name;
}

// The saves a game wrote beside its data before its files moved to a folder
// of their own are copied there, once: never moved, never overwritten.
TEST(MoveUserFolderTest, CarriesTheOldSaveOverOnceAndNeverOverwritesOne) {
    TempFolder t;
    const std::string game = t / "game", apart = t / "AppData/Kelm";
    t.Write("game/resource/text/a.dat", "data");
    t.Write("game/savedata.dat", "old save");
    platform::files::SetFolders(game, game);
    EXPECT_TRUE(platform::files::MoveUserFolder(apart, "savedata.dat"));
    EXPECT_EQ(t.Read("AppData/Kelm/savedata.dat"), "old save");
    EXPECT_EQ(t.Read("game/savedata.dat"), "old save") << "left where it was";
    // The next save goes to the new folder alone, and a start after it does
    // not bring the old file back over it.
    ASSERT_EQ(platform::FileWrite("savedata.dat", "new save", 8), 0);
    platform::files::SetFolders(game, game);
    EXPECT_TRUE(platform::files::MoveUserFolder(apart, "savedata.dat"));
    EXPECT_EQ(t.Read("AppData/Kelm/savedata.dat"), "new save");
    EXPECT_EQ(t.Read("game/savedata.dat"), "old save");
    // Reads look in the new folder first, then in the data.
    const int f = platform::FileOpen("resource/text/a.dat");
    EXPECT_NE(f, 0);
    platform::FileClose(f);

    // Nothing to carry: no folder is made before the first save.
    TempFolder u;
    u.Write("game/resource/text/a.dat", "data");
    platform::files::SetFolders(u / "game", u / "game");
    EXPECT_TRUE(platform::files::MoveUserFolder(u / "AppData/Kelm", "savedata.dat"));
    EXPECT_FALSE(std::filesystem::exists(u / "AppData"));
    // A folder where the old save would be is not a save: nothing is copied.
    mkdir((u / "game/savedata.dat").c_str(), 0700);
    platform::files::SetFolders(u / "game", u / "game");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::files::MoveUserFolder(u / "AppData/Kelm", "savedata.dat"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(u / "AppData"));
    platform::files::SetFolders("", "");
}

}  // namespace

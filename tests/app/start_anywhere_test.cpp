// The real programs, started as a player would: from another folder, alone
// in an empty folder, and installed under a prefix with the player's own
// data folder. Driven headless through kelm-play, as the other end-to-end
// tests are.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/png_pixels.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs `command` through the shell in `folder`, with `env` put before it
// (for example "HOME=/x XDG_DATA_HOME=/y"); no display, so nothing shows a box.
Outcome RunIn(const std::string& folder, const std::string& env, const std::string& command) {
    TempFolder logs;
    const std::string line = "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " +
                             command + " >'" + (logs / "out") + "' 2>'" + (logs / "err") + "'";
    const int w = std::system(line.c_str());
    Outcome r;
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    r.out = logs.Read("out");
    r.err = logs.Read("err");
    return r;
}

std::string Real(const std::string& path) { return fs::canonical(path).string(); }

TEST(StartAnywhereTest, TitleFromAnotherFolderIsTheTitleFromTheGameFolder) {
    TempFolder elsewhere, shots;
    shots.Write("title.play", "frames 3\nshot " + (shots / "here.png") + "\n");
    shots.Write("away.play", "frames 3\nshot " + (shots / "away.png") + "\n");
    const Outcome here = RunIn(KELM_GAME_DIR, "", std::string(KELM_PLAY) + " " + (shots / "title.play"));
    ASSERT_EQ(here.status, 0) << here.err;
    const Outcome away = RunIn(elsewhere.Path(), "", std::string(KELM_PLAY) + " " + (shots / "away.play"));
    ASSERT_EQ(away.status, 0) << away.err;
    PngPixels a, b;
    ASSERT_TRUE(ReadPng(shots / "here.png", &a));
    ASSERT_TRUE(ReadPng(shots / "away.png", &b));
    EXPECT_EQ(a.width, 640);
    EXPECT_TRUE(a.rgba == b.rgba) << "the title drawn from another folder differs";
    // Not a black screen that happens to match: the title picture is there.
    long lit = 0;
    for (uint32_t p : b.rgba) lit += (p >> 8) != 0;
    EXPECT_GT(lit, 640 * 480 / 2);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "nothing is written where it was started";
}

TEST(StartAnywhereTest, ProgramAloneInAnEmptyFolderSaysWhereItLookedAndFails) {
    TempFolder t;
    const std::string folder = t / "a/b";
    fs::create_directories(folder);
    fs::copy_file(KELM_GAME, folder + "/kelm");
    const Outcome r = RunIn(folder, "SDL_VIDEODRIVER=offscreen", "./kelm");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("kelm: no game data (resource/) in " + Real(folder) + ", ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(Real(t / "a") + "/share/kelm"), std::string::npos) << r.err;
}

// A game folder whose description is missing or damaged is no game: the
// program says so on one line, naming the file, and exits as it does
// where there is no data at all.
TEST(StartAnywhereTest, AGameFolderWithoutASoundDescriptionSaysSoAndFails) {
    const struct {
        const char* what;
        const char* description;  // nullptr: none
        const char* says;
    } cases[] = {
        {"missing", nullptr, "resource/game.dat is missing: the game folder was not made by kelm-storyc"},
        {"damaged", "kelm-game,1,,,0,0,0\ncharacter,12,A,resource/a.png,1,1,1\n",
         "resource/game.dat: record 1: '12' is not an entry of the character table (0 to 10)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t;
        fs::create_directories(t / "resource/text");
        fs::copy_file(KELM_GAME, t / "kelm");
        if (c.description != nullptr) t.Write("resource/game.dat", c.description);
        const Outcome r = RunIn(t.Path(), "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "./kelm");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Every file under `root` with its size and change time.
std::map<std::string, std::string> Listing(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        files[e.path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                                   "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

class InstalledGameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new TempFolder;
        const std::string install = "DESTDIR='" + root->Path() + "' '" + CMAKE_COMMAND + "' --install '" +
                                    KELM_BUILD_DIR + "' --prefix /usr >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        // The headless player stands in for the game beside the installed
        // program: it finds the data the same way.
        fs::copy_file(KELM_PLAY, Bin("kelm-play"));
    }
    // The folders the build was configured to install to (Debian's games use
    // games/ and share/games/kelm), under the prefix /usr.
    static std::string Bin(const std::string& file) { return *root / ("usr/" KELM_INSTALL_BINDIR "/" + file); }
    static std::string Data(const std::string& file) { return *root / ("usr/" KELM_INSTALL_DATADIR "/" + file); }
    static void TearDownTestSuite() { delete root; }
    static TempFolder* root;
};
TempFolder* InstalledGameTest::root = nullptr;

// The menu entry, icon and metainfo come with the package (kelm-pack's,
// tested with it); cmake --install puts the program and its data in place.
TEST_F(InstalledGameTest, InstallsTheGameAndItsData) {
    for (const std::string& file : {Bin("kelm"), Data("resource/azuki.dft"), Data("resource/text/lines_test.dat"),
                                    Data("resource/fonts-LICENSE.txt"), Data("images/Scene_Config.png")})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST_F(InstalledGameTest, SavesGoToThePlayersFolderAndLoadFromThere) {
    const struct {
        const char* what;
        const char* env;  // env options before the assignments; @ is the player's folder
        const char* savedAs;
    } cases[] = {
        {"XDG_DATA_HOME set", "XDG_DATA_HOME=@/xdg", "xdg/kelm/savedata.dat"},
        {"XDG_DATA_HOME unset", "-u XDG_DATA_HOME", "home/.local/share/kelm/savedata.dat"},
    };
    const auto before = Listing(root->Path() + "/usr");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder player, elsewhere;
        std::string env = std::string(c.env) + " HOME=" + (player / "home");
        if (const size_t at = env.find('@'); at != std::string::npos) env.replace(at, 1, player.Path());
        const std::string play = Bin("kelm-play");
        // New game, the save panel, slot 0; then a fresh start opens the load menu.
        player.Write("save.play", "frames 2\nclick 100 400\nframes 30\nclick 500 460\nframes 2\n"
                                  "click 100 90\nframes 2\nstate\n");
        player.Write("load.play", "frames 2\nclick 300 400\nframes 3\nstate\n");
        const Outcome saved = RunIn(elsewhere.Path(), env, play + " " + (player / "save.play"));
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(player.Read(c.savedAs).rfind("1,", 0), 0u) << player.Read(c.savedAs);
        const Outcome loaded = RunIn(elsewhere.Path(), env, play + " " + (player / "load.play"));
        ASSERT_EQ(loaded.status, 0) << loaded.err;
        EXPECT_NE(loaded.out.find("\"scene\":\"Load\""), std::string::npos) << loaded.out;
        EXPECT_NE(loaded.out.find("\"slots\":[{\"used\":1,"), std::string::npos) << loaded.out;
        EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    }
    EXPECT_EQ(Listing(root->Path() + "/usr"), before) << "nothing is written into the install folder";
}

}  // namespace

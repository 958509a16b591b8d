// The headless player as story authors and our end-to-end tests use it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/png_pixels.h"

namespace {

namespace fs = std::filesystem;

// Drives the player as a child process and judges it by its exit status, its standard output and
// its standard error. Each test hands a script to Play, which runs it to the end and returns the
// three in a PlayResult; the script's state commands print the JSON lines that the tests then
// search. Tests that need a save file of their own first build an OwnGameFolder and have the
// player run inside it. Temporary paths are named by process id alone, so within one process plays
// and game folders must come one after another.
struct PlayResult {
    int status = -1;
    std::string out, err;
};

// Played in the test's working directory (the built game), or in `gameFolder`.
PlayResult Play(const std::string& script, const fs::path& gameFolder = {}) {
    // The process id keeps test processes that run side by side apart. Calls within one process
    // share this folder, and each removes it at its end.
    const fs::path dir = fs::temp_directory_path() / ("kelm-play-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.txt", errFile = dir / "err.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the player is started to read it.
    std::ofstream(scriptFile) << script;
    PlayResult r;
    // The change of folder happens in the shell that popen starts, so the test's own working
    // directory stays as it was and its relative paths still hold.
    const std::string cd = gameFolder.empty() ? "" : "cd '" + gameFolder.string() + "' && ";
    const std::string cmd =
        cd + std::string(KELM_PLAY) + " " + scriptFile.string() + " 2>" + errFile.string();
    // popen hands back standard output only, which is why the command sends standard error to a
    // file that is read once the player has ended.
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Comes after the loop has met the end of the output: pclose closes the reading end, so an
    // earlier call would lose what the player had yet to write.
    const int w = pclose(p);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked from it.
    // Anything but a normal exit becomes -1, a value that none of the tests expects.
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    fs::remove_all(dir);
    return r;
}

// Gives the line at a zero-based index without its newline, by stepping past index newlines: for
// "a\nb\n" and 1, start moves to 2 and the result is "b". The index must be that of a line the
// text has.
std::string Lines(const std::string& s, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) start = s.find('\n', start) + 1;
    return s.substr(start, s.find('\n', start) - start);
}

// The picture is taken with the cursor resting on Exit, before the click, so it must show the
// highlighted button. The three state commands around the click then show that the game stops and
// stays stopped.
TEST(PlayTest, HoverShotThenExitStopsTheGame) {
    const fs::path shot = fs::temp_directory_path() / ("kelm-shot-" + std::to_string(getpid()) + ".png");
    const PlayResult r = Play(
        "# hover Exit, look, then press it\n"
        "move 500 400\n"
        "frames 2\n"
        "shot " + shot.string() + "\n"
        "state\n"
        "click 500 400\n"
        "state\n"
        "frames 5\n"
        "state\n");
    ASSERT_EQ(r.status, 0) << r.err;

    PngPixels screen, sheet;
    ASSERT_TRUE(ReadPng(shot.string(), &screen));
    // The sheet holds two frames of 192x48 side by side: the plain button from x = 0 and the
    // highlighted one from x = 192. The path is relative to the built game, the test's working
    // directory.
    ASSERT_TRUE(ReadPng("resource/img/title/title_exit.png", &sheet));
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    int same1 = 0, same0 = 0, opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 192; ++x) {
            // Only fully opaque pixels can be compared: a translucent one is blended with the
            // background on screen and would equal neither frame.
            if (sheet.Alpha(x + 192, y) != 255) continue;
            ++opaque;
            // The button's top left corner is at 432, 384 on screen. For x = 68 and y = 16 this
            // compares the screen at 500, 400, right under the cursor, with the sheet at 260, 16.
            same1 += screen.Rgb(432 + x, 384 + y) == sheet.Rgb(x + 192, y);
            same0 += screen.Rgb(432 + x, 384 + y) == sheet.Rgb(x, y);
        }
    // Without this, a sheet with no opaque pixel in that frame would pass the next check as 0 ==
    // 0.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(same1, opaque) << "the Exit button should show its highlighted frame";
    // Shows that the two frames differ; if they were alike, the match above would say nothing
    // about the highlight.
    EXPECT_LT(same0, opaque);
    fs::remove(shot);

    const std::string before = Lines(r.out, 0), after = Lines(r.out, 1), later = Lines(r.out, 2);
    EXPECT_NE(before.find("\"frame\":2,"), std::string::npos) << before;
    EXPECT_NE(before.find("\"running\":true"), std::string::npos) << before;
    EXPECT_NE(before.find("\"scene\":\"Title\""), std::string::npos) << before;
    EXPECT_NE(after.find("\"running\":false"), std::string::npos) << after;
    // Two frames ran before the click and the click itself takes one, hence 3. The five frames
    // asked for afterwards must not raise it to 8.
    EXPECT_NE(after.find("\"frame\":3,"), std::string::npos) << "the Exit frame ran, nothing after it: " << after;
    EXPECT_NE(later.find("\"frame\":3,"), std::string::npos) << later;
}

// The two state commands have no frame between them, so the only thing that can empty the second
// list of plays is the first report itself.
TEST(PlayTest, StateReportsTheMouseAndTheTitleMusic) {
    const PlayResult r = Play("move 12 34\nframes 1\nstate\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first = Lines(r.out, 0), second = Lines(r.out, 1);
    EXPECT_NE(first.find("\"mouse\":[12,34]"), std::string::npos) << first;
    EXPECT_NE(first.find("\"loadRequestSlot\":-1"), std::string::npos) << first;
    EXPECT_NE(first.find("\"sounds\":[\"resource/sound/BGM_y3.ogg\"]"), std::string::npos) << first;
    EXPECT_NE(first.find("\"played\":[{\"file\":\"resource/sound/BGM_y3.ogg\",\"loop\":true,\"loopMs\":-1}]"),
              std::string::npos) << first;
    EXPECT_NE(second.find("\"played\":[]"), std::string::npos) << "played lists only new plays: " << second;
}

// A tap on Load opens the load menu; a finger held half a second leaves it,
// and the cursor follows the finger.
TEST(PlayTest, TouchCommandsPlayTheGameByFinger) {
    // The first touch lasts 4 frames and counts as a tap. The second lasts 20 + 11 = 31 frames,
    // and its small move of 2 and 1 pixels must not keep it from counting as a hold. A failed
    // expect would end the player with a status other than 0, so the status check covers both
    // scenes.
    const PlayResult r = Play(
        "frames 2\n"
        "touch down 260 400\nframes 4\ntouch up\nframes 2\nexpect scene Load\n"
        "touch down 300 300\nframes 20\ntouch move 302 301\nframes 11\ntouch up\nframes 2\n"
        "expect scene Title\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"mouse\":[302,301]"), std::string::npos) << r.out;
}

TEST(PlayTest, MalformedLinesStopThePlayerWithTheirLineNumber) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\njump 3 4\n", "line 2: unknown command 'jump'"},
        {"# comment\n\nmove 1\n", "line 3: 'move' takes 2 arguments"},
        {"press middle\n", "line 1: button must be 'left' or 'right'"},
        {"frames -1\n", "line 1: frames takes a count of 0 or more"},
        {"wheel x\n", "line 1: wheel takes a number of notches"},
        {"touch down 1\n", "line 1: touch takes 'down X Y', 'move X Y' or 'up'"},
        {"touch up 3 4\n", "line 1: touch takes 'down X Y', 'move X Y' or 'up'"},
        {"touch move a b\n", "line 1: coordinates must be integers"},
        {"table cats 0 1\n", "line 1: unknown table 'cats'"},
        {"table items 0 12\n", "line 1: table items needs 0 <= FIRST <= LAST <= 11"},
        {"expect scene Credits\n", "line 1: unknown scene 'Credits' (Title Load Game Config End)"},
        {"expect line\n", "line 1: expect takes 'scene NAME', 'line N', 'flag N VALUE' or 'item N|NAME [1|0]'"},
        {"expect flag 16 1\n", "line 1: expect flag takes a flag 0 to 15"},
        {"expect item 3 2\n", "line 1: expect item takes 1 (held) or 0 (not held) after the item"},
    };
    for (const auto& c : cases) {
        const PlayResult r = Play(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << r.err;
        EXPECT_EQ(r.out, "") << "nothing runs before a malformed script is rejected";
    }
}

// Into the demo's second night: two picks made, the corridor's flag set,
// the key and the paint among the items held, the story on line 30.
std::string PlayToTheCorridor() {
    // Starts a game, then clicks through 48, 10 and 18 advances with a pick after each of the
    // first two groups. The last group is known by its value 18, so changing that count means
    // changing the test below with it, and another group of 18 would lose its pick.
    std::string script = "click 100 400\nframes 2\n";
    for (const int advances : {48, 10, 18}) {
        for (int i = 0; i < advances; ++i) script += "click 100 440\n";
        if (advances != 18) script += "frames 2\nclick 100 350\n";
    }
    return script;
}

// An item name that the story lacks ends with status 1, like a mismatch, and not with the 2 of a
// malformed script.
TEST(PlayTest, ExpectStopsThePlayAtTheFirstMismatch) {
    const struct {
        std::string script;
        int status;
        const char* message;
    } cases[] = {
        {"frames 2\nexpect scene Title  # the first frame\nexpect flag 0 0\nexpect item 0 0\n"
         "click 100 400\nframes 2\nexpect scene Game\nexpect line 0\nexpect item 花火大会の招待券 0\n",
         0, ""},
        {PlayToTheCorridor() + "expect scene Game\nexpect line 30\nexpect flag 0 1\nexpect flag 1 0\n"
                               "expect item 1\nexpect item 青い絵の具 1\nexpect item 5 0\n",
         0, ""},
        {"click 100 400\nframes 2\nexpect line 5\nstate\n", 1,
         "kelm-play: line 3: expected line 5, the game is on line 0"},
        {PlayToTheCorridor() + "expect flag 0 0\nstate\n", 1, "expected flag 0 = 0, it is 1"},
        {PlayToTheCorridor() + "expect item 1 0\nstate\n", 1, "expected item 1 (飾り棚の鍵) not held, it is"},
        {"frames 2\nexpect scene Game\nstate\n", 1,
         "kelm-play: line 2: expected scene Game, the game shows Title (frame 2)"},
        {"frames 1\nexpect line 0\nstate\n", 1,
         "kelm-play: line 2: expected line 0, the game shows Title (frame 1)"},
        {"frames 1\nexpect flag 3 2\nstate\n", 1, "kelm-play: line 2: expected flag 3 = 2, it is 0"},
        {"click 100 400\nframes 2\nexpect item 0\nstate\n", 1,
         "kelm-play: line 3: expected item 0 (花火大会の招待券) held, it is not"},
        {"frames 1\nexpect item 鈴\nstate\n", 1,
         "kelm-play: line 2: expected item '鈴', but no item of the story has that name"},
    };
    for (const auto& c : cases) {
        const PlayResult r = Play(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << "\nstderr: " << r.err;
        // An empty message is found at position 0 of any text, so for the rows that succeed this
        // check always holds and the status decides.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << r.err;
        // Each failing script ends in a state command, which would print a line if the player went
        // on past the mismatch.
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << "nothing after a mismatch runs";
        }
    }
}

// A game folder of its own: the built game's data, and the save file as
// each case leaves it.
struct OwnGameFolder {
    fs::path path = fs::temp_directory_path() / ("kelm-play-game-" + std::to_string(getpid()));
    OwnGameFolder() {
        // Clears what an earlier run with the same process id may have left, so that each case
        // starts without a save file.
        fs::remove_all(path);
        fs::create_directories(path);
        // The links need absolute targets, since a relative one would be looked up from the folder
        // that holds the link.
        for (const char* data : {"resource", "images"}) fs::create_directory_symlink(fs::absolute(data), path / data);
    }
    // remove_all deletes the links themselves without following them, so the built game's data
    // survives.
    ~OwnGameFolder() { fs::remove_all(path); }
};

// Makes a save file of eight records: the given one, then seven empty slots. Each later record
// brings its own leading line break, so the first is passed without one and the file ends without
// one.
std::string SaveRecords(const std::string& first) {
    std::string text = first;
    for (int r = 1; r < 8; ++r) text += "\r\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    return text;
}

// The title's Start, the save panel's button, its first slot; the state.
constexpr const char* kSaveToSlotZero =
    "frames 30\nclick 100 400\nframes 30\nclick 500 460\nframes 5\nclick 200 96\nframes 5\nstate\n";

// The game window's debug text is what a player of a windowed game sees:
// a save that did not reach the disk says so there, and its slot shows what
// the file holds, not a save that is not there.
TEST(PlayTest, AFailedSaveIsSaidAndItsSlotShowsWhatTheFileHolds) {
    const std::string atLineFive = "1,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const struct {
        const char* what;
        bool saveIsAFolder;
        const char* reason;
        const char* slotZero;  // as the state shows it after the save
    } cases[] = {
        {"the save's path is a folder", true, "Is a directory", "\"slots\":[{\"used\":0,\"line\":0,"},
        {"the temporary file's name is a folder", false, "File exists", "\"slots\":[{\"used\":1,\"line\":5,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnGameFolder game;
        // Both cases put a folder where the writer needs a file. That stops the write for a root
        // user too, which permission bits would not.
        if (c.saveIsAFolder) {
            fs::create_directory(game.path / "savedata.dat");
        } else {
            std::ofstream(game.path / "savedata.dat", std::ios::binary) << SaveRecords(atLineFive);
            fs::create_directory(game.path / "savedata.dat.tmp");
        }
        const PlayResult r = Play(kSaveToSlotZero, game.path);
        ASSERT_EQ(r.status, 0) << r.err;
        // The closing bracket is part of the text looked for, so a second message in the list
        // would fail the test. The reason is the system's own wording for the error.
        const std::string said = std::string("\"debug\":[\"Could not write savedata.dat: ") + c.reason +
                                 "; the previous file is kept.\"]";
        EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.slotZero), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"scene\":\"Game\",\"running\":true"), std::string::npos) << r.out;
        // Only the second case has an earlier save to lose; it must still be there byte for byte.
        if (!c.saveIsAFolder) {
            std::ifstream kept(game.path / "savedata.dat", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), SaveRecords(atLineFive));
        }
    }
}

// A damaged file shifts the fields of every slot after the damage: the
// player hears of it where the slots are shown, before picking one, and
// once, since the debug text stays on screen.
TEST(PlayTest, ADamagedSaveFileIsSaidWhenTheMenusReadIt) {
    const std::string said =
        "\"debug\":[\"savedata.dat is damaged: some saves may be missing or wrong. The next save keeps it as "
        "savedata.dat.bak.\"]";
    const struct {
        const char* where;
        const char* script;
    } cases[] = {
        {"the load menu, twice", "frames 30\nclick 300 400\nframes 5\nrclick 10 10\nframes 5\nclick 300 400\n"
                                 "frames 5\nexpect scene Load\nstate\n"},
        {"a new game, for its panels", "frames 30\nclick 100 400\nframes 5\nexpect scene Game\nstate\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        OwnGameFolder game;
        // Damaged in more than one way: two records in place of eight, both too short, and a
        // letter where a number belongs.
        std::ofstream(game.path / "savedata.dat", std::ios::binary) << "1,5,0,0\r\n1,x,0\r\n";
        const PlayResult r = Play(c.script, game.path);
        ASSERT_EQ(r.status, 0) << r.err;
        // The text spans the whole list, brackets included, so a message repeated on the second
        // visit to the load menu would not match.
        EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    }
    // The counterpart to the loop: without it, a player that called every save file damaged would
    // pass. The loop's folders are already destroyed, so the same path is free again.
    OwnGameFolder game;
    std::ofstream(game.path / "savedata.dat", std::ios::binary) << SaveRecords("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const PlayResult r = Play("frames 30\nclick 300 400\nframes 5\nstate\n", game.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"debug\":[]"), std::string::npos) << "a well-formed file is not damaged: " << r.out;
}

// A well-formed file may still hold a slot at a line the story no longer
// has (a story shortened since): the menu shows it empty, and says why,
// once however many frames show it.
TEST(PlayTest, ASlotPastTheStoryIsSaidAtTheLoadMenu) {
    OwnGameFolder game;
    std::ofstream(game.path / "savedata.dat", std::ios::binary)
        << SaveRecords("1,99999,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // The menu is shown for 30 frames before the click on the slot and 5 after it, yet the list
    // checked below must hold a single message.
    const PlayResult r = Play("frames 30\nclick 300 400\nframes 30\nclick 200 130\nframes 5\nstate\n", game.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"Load\""), std::string::npos) << "the slot is not loaded: " << r.out;
    EXPECT_NE(r.out.find("\"debug\":[\"save slot 0: line 99999 is not a line of the story; it is not loaded\"]"),
              std::string::npos)
        << r.out;
}

}  // namespace

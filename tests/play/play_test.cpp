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

struct PlayResult {
    int status = -1;
    std::string out, err;
};

PlayResult Play(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("kelm-play-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.txt", errFile = dir / "err.txt";
    std::ofstream(scriptFile) << script;
    PlayResult r;
    const std::string cmd =
        std::string(KELM_PLAY) + " " + scriptFile.string() + " 2>" + errFile.string();
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    fs::remove_all(dir);
    return r;
}

std::string Lines(const std::string& s, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) start = s.find('\n', start) + 1;
    return s.substr(start, s.find('\n', start) - start);
}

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
    ASSERT_TRUE(ReadPng("resource/img/title/title_exit.png", &sheet));
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    int same1 = 0, same0 = 0, opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 192; ++x) {
            if (sheet.Alpha(x + 192, y) != 255) continue;
            ++opaque;
            same1 += screen.Rgb(432 + x, 384 + y) == sheet.Rgb(x + 192, y);
            same0 += screen.Rgb(432 + x, 384 + y) == sheet.Rgb(x, y);
        }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(same1, opaque) << "the Exit button should show its highlighted frame";
    EXPECT_LT(same0, opaque);
    fs::remove(shot);

    const std::string before = Lines(r.out, 0), after = Lines(r.out, 1), later = Lines(r.out, 2);
    EXPECT_NE(before.find("\"frame\":2,"), std::string::npos) << before;
    EXPECT_NE(before.find("\"running\":true"), std::string::npos) << before;
    EXPECT_NE(before.find("\"scene\":\"Title\""), std::string::npos) << before;
    EXPECT_NE(after.find("\"running\":false"), std::string::npos) << after;
    EXPECT_NE(after.find("\"frame\":3,"), std::string::npos) << "the Exit frame ran, nothing after it: " << after;
    EXPECT_NE(later.find("\"frame\":3,"), std::string::npos) << later;
}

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
    std::string script = "click 100 400\nframes 2\n";
    for (const int advances : {48, 10, 18}) {
        for (int i = 0; i < advances; ++i) script += "click 100 440\n";
        if (advances != 18) script += "frames 2\nclick 100 350\n";
    }
    return script;
}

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
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << r.err;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << "nothing after a mismatch runs";
        }
    }
}

}  // namespace

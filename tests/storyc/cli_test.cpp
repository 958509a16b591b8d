// kelm-storyc as the build runs it: a faulty story fails the build with
// "file:line: error: ...", writes nothing, and a sound one writes the five
// files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/storyc/story_source.h"

namespace {

namespace fs = std::filesystem;

// The status is the compiler's exit code, or -1 when it could not be started or did not exit
// normally. The output holds standard output and standard error together.
struct CompilerRun {
    int status;
    std::string output;
};

// The arguments go to the shell as they are, so callers must quote paths themselves, as Args does.
// popen reads standard output alone; 2>&1 brings the error messages into the same pipe.
CompilerRun RunCompiler(const std::string& arguments) {
    const std::string command = std::string("\"") + KELM_STORYC + "\" " + arguments + " 2>&1";
    CompilerRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    // A message longer than the buffer arrives in pieces, and appending them restores it whole.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    // pclose waits for the compiler and returns a wait status, not an exit code: it must be
    // unpacked before it can be compared with 0, 1 or 2.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Gives each test an empty story folder "src" that already holds a good item list. The "out"
// folder is not made here, so the compiler has to create it.
class StoryFolderRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process share the name, which is why the folder is cleared
        // before and after each.
        root_ = fs::temp_directory_path() / ("kelm-storyc-cli-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        Write("items.txt", TwelveItems());
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the compiler starts. Binary mode keeps the line feeds as written.
        std::ofstream(root_ / "src" / name, std::ios::binary) << text;
    }
    std::string Args(const std::string& options = "") const {
        return options + " \"" + (root_ / "src").string() + "\" \"" + (root_ / "out").string() + "\"";
    }
    bool Written(const char* file) const { return fs::exists(root_ / "out/resource/text" / file); }

    fs::path root_;
};

TEST_F(StoryFolderRun, FaultStopsTheBuildNamingFileAndLine) {
    // The second file continues the first: its label is found from there.
    Write("01_start.story", "[茜] 誰もいない。\n\n一\n-> later\n");
    Write("02_more.story", "*late\n二\n-> end\n");
    const CompilerRun run = RunCompiler(Args());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string src = (root_ / "src").string();
    EXPECT_NE(run.output.find(src + "/01_start.story:1: error: '茜' speaks but is not on stage"),
              std::string::npos) << run.output;
    EXPECT_NE(run.output.find(src + "/01_start.story:4: error: unknown label 'later'"),
              std::string::npos) << run.output;
    EXPECT_FALSE(Written("lines_test.dat"));
}

TEST_F(StoryFolderRun, SoundStoryWritesTheFiveFiles) {
    Write("01_start.story", "一\n-> later\n");
    Write("02_more.story", "*later\n" + std::string(30, 'x') + "\n-> end\n");
    // Rows are measured with the game's font though no --font is given.
    const CompilerRun strict = RunCompiler(Args("--row-pixels 200"));
    EXPECT_EQ(strict.status, 1) << strict.output;
    // Each x is 10 pixels wide, so 30 of them take 300, and the window's 200 hold 20. The 21st is
    // the first that does not fit.
    EXPECT_NE(strict.output.find("02_more.story:2: error: row is 300 pixels wide; the window "
                                 "shows 200; it runs out at 'x' (character 21)"),
              std::string::npos) << strict.output;

    // The same story and limit as above; only the severity changes, and with it the exit code and
    // whether the files are written.
    const CompilerRun run = RunCompiler(Args("--row-pixels 200 --width-warnings"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("02_more.story:2: warning: row is 300 pixels wide"), std::string::npos)
        << run.output;
    for (const char* file : {"lines_test.dat", "choice_test.dat", "branch_test.dat",
                             "flagset_test.dat", "items_test.dat"}) {
        EXPECT_TRUE(Written(file)) << file;
    }
    std::ifstream lines(root_ / "out/resource/text/lines_test.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    // Everything after the first line feed is compared, so the file must hold exactly two records.
    // The 65535 is the next-line column, which "-> end" fills.
    EXPECT_EQ(bytes.substr(bytes.find('\n') + 1),
              "1," + std::string(30, 'x') + ",,,1,-1,-1,0,0,0,0,-1,0,-1,-1,-1,-1,65535,0,-1\n");
}

// By Shift-JIS bytes the verdict would be the reverse: 26 あ take 52 bytes and 40 W only 40. Only
// measuring in pixels, 18 for each W, makes the W row the wide one.
TEST_F(StoryFolderRun, WideRowsAreMeasuredWithTheGamesFontWithoutBeingAsked) {
    // 26 あ fit the window and 40 W do not, whatever their bytes.
    Write("01_start.story", std::string(40, 'W') + "\n" + [] {
        std::string row;
        for (int i = 0; i < 26; ++i) row += "あ";
        return row;
    }() + "\n-> end\n");
    const CompilerRun run = RunCompiler(Args());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("01_start.story:1: error: row is 720 pixels wide"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("01_start.story:2:"), std::string::npos) << run.output;
}

TEST_F(StoryFolderRun, AMissingItemListIsNamedWithoutALine) {
    fs::remove(root_ / "src/items.txt");
    Write("01_start.story", "一\n-> end\n");
    const CompilerRun run = RunCompiler(Args());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find((root_ / "src/items.txt").string() +
                              ": error: cannot read the item list; a story folder needs items.txt"),
              std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(":0:"), std::string::npos) << run.output;
}

TEST_F(StoryFolderRun, MapIsWrittenBesideTheFiles) {
    Write("01_start.story", "一\n-> later\n");
    Write("02_more.story", "*later\n二\n-> end\n");
    const std::string map = (root_ / "map.svg").string();
    const CompilerRun run = RunCompiler(Args("--map \"" + map + "\""));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Written("lines_test.dat"));
    std::ifstream in(map);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("later"), std::string::npos);

    // The folders "no/such" do not exist, so the map cannot be opened. That fails the run with 1,
    // as a story fault does, and not with the 2 of wrong usage.
    const CompilerRun unwritable = RunCompiler(Args("--map \"" + (root_ / "no/such/map.svg").string() + "\""));
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot write"), std::string::npos) << unwritable.output;
}

// Exit code 2 sets a wrong command line apart from a faulty story, which gives 1. "--map m.svg a"
// fails because the option takes the first word and leaves one folder where two are needed. No
// story folder is set up, as the arguments are refused first.
TEST(StoryCompilerCommand, WrongArgumentsPrintUsage) {
    for (const char* arguments : {"", "only-one", "a b c", "--row-pixels x a b", "--frobnicate a b",
                                  "--map m.svg a"}) {
        const CompilerRun run = RunCompiler(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: kelm-storyc"), std::string::npos) << arguments;
    }
}

}  // namespace

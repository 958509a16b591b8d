// kelm-preview driven headless on a small story of its own: each step edits
// the story folder, asks for a reload (no waiting on inotify) and looks at
// the game. The game must restart at the line the writer was on, with the
// flags and items a play has there; a story with an error must leave the
// game running as it was and name the file and line on the debug text; and
// hundreds of reloads must not use up pictures or files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/storyc/story_source.h"

namespace {

namespace fs = std::filesystem;

// Narration only, so the test needs no names of the cast. Line 2 follows a
// line that sets a flag and one that gives an item.
const char* const Story =
    "@bg room\n"
    "一行目のはじまり。\n"            // line 0
    "\n"
    "@set seen = 1\n"
    "@gain i3\n"
    "二行目で旗を立てる。\n"          // line 1
    "\n"
    "*third\n"
    "三行目を読んでいる。\n"          // line 2
    "\n"
    "四行目でおわる。\n"              // line 3
    "-> end\n";

// kelm-preview running headless: commands go to its standard input as the
// test goes, its output to a file the test reads back, so the test can edit
// the story between two commands.
class PreviewProcess {
public:
    PreviewProcess(const fs::path& source, const fs::path& output) : output_(output) {
        const std::string command = std::string(KELM_PREVIEW) + " --headless \"" + source.string() +
                                    "\" > \"" + output.string() + "\" 2>/dev/null";
        pipe_ = popen(command.c_str(), "w");
    }
    ~PreviewProcess() { Finish(); }

    // Sends commands and waits until the output holds `lines` lines. The
    // wait has no budget of its own, only a deadline for each line to come:
    // a batch of two hundred reloads under the sanitizers on a busy machine
    // takes minutes, yet each of them comes within seconds. A line that
    // never comes fails the test, saying what was awaited.
    std::vector<std::string> Send(const std::string& commands, size_t lines) {
        if (pipe_ == nullptr) {
            ADD_FAILURE() << "kelm-preview did not start";
            return {};
        }
        std::fputs(commands.c_str(), pipe_);
        std::fflush(pipe_);
        using Clock = std::chrono::steady_clock;
        constexpr auto kEachLine = std::chrono::seconds(120);
        std::vector<std::string> out = Output();
        auto deadline = Clock::now() + kEachLine;
        while (out.size() < lines) {
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "kelm-preview gave " << out.size() << " of " << lines
                              << " lines of output, and no new one for "
                              << kEachLine.count() << " s, after:\n" << commands;
                break;
            }
            usleep(10000);
            const size_t before = out.size();
            out = Output();
            if (out.size() > before) deadline = Clock::now() + kEachLine;
        }
        return out;
    }
    int Finish() {
        if (pipe_ == nullptr) return status_;
        const int w = pclose(pipe_);
        pipe_ = nullptr;
        status_ = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
        return status_;
    }
    std::vector<std::string> Output() const {
        std::ifstream in(output_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    fs::path output_;
    FILE* pipe_ = nullptr;
    int status_ = -1;
};

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kelm-preview-test-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        std::ofstream(root_ / "src/items.txt") << TwelveItems();
        Write(Story);
        process_ = std::make_unique<PreviewProcess>(root_ / "src", root_ / "out.txt");
    }
    void TearDown() override {
        process_.reset();
        fs::remove_all(root_);
    }
    void Write(const std::string& story) { std::ofstream(root_ / "src/01.story") << story; }
    // The last line of output after sending `commands`, which must end in
    // one line of output more than before.
    std::string Step(const std::string& commands) {
        const auto out = process_->Send(commands, ++lines_);
        return out.size() >= lines_ ? out[lines_ - 1] : "(no answer)";
    }

    fs::path root_;
    std::unique_ptr<PreviewProcess> process_;
    size_t lines_ = 0;
};

std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 3;
    const size_t end = json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

// To line 2: wait out each line's typing, then click on.
const char* const ToThirdLine = "frames 60\nclick 100 440\nframes 60\nclick 100 440\nframes 60\n";

std::string Text(const std::string& state) { return Field(state, "typed"); }

TEST_F(Preview, EditedTextShowsOnTheSameLineWithItsFlagsAndItems) {
    std::string state = Step(std::string(ToThirdLine) + "state\n");
    ASSERT_EQ(Field(state, "line"), "2") << state;

    Write(std::string(Story).replace(std::string(Story).find("三行目を読んでいる。"),
                                     std::string("三行目を読んでいる。").size(), "三行目を書きかえた。"));
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    state = Step("frames 60\nstate\n");
    EXPECT_EQ(Field(state, "scene"), "\"Game\"") << state;
    EXPECT_EQ(Field(state, "line"), "2") << state;
    EXPECT_EQ(Text(state), "[\"三行目を書きかえた。\",\"\",\"\"]") << state;
    // What a play holds on entering line 2: the flag set and the item given
    // on the line before.
    EXPECT_EQ(Field(state, "flags"), "[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << state;
    EXPECT_EQ(Field(state, "owned"), "[0,0,0,1,0,0,0,0,0,0,0,0]") << state;
    EXPECT_EQ(process_->Finish(), 0);
}

TEST_F(Preview, AddedLabelAndJumpAreFollowedFromTheLineFoundAgain) {
    ASSERT_EQ(Field(Step(std::string(ToThirdLine) + "state\n"), "line"), "2");
    // Two new lines above the one on screen, and a jump from it to a new
    // label: the line is found again by its text, and clicking on follows
    // the jump.
    Write("@bg room\n"
          "新しい最初の行。\n\n"
          "一行目のはじまり。\n\n"
          "@set seen = 1\n@gain i3\n"
          "二行目で旗を立てる。\n\n"
          "*third\n"
          "三行目を読んでいる。\n"
          "-> aside\n\n"
          "*back\n"
          "四行目でおわる。\n"
          "-> end\n\n"
          "*aside\n"
          "寄り道の行。\n"
          "-> back\n");
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    std::string state = Step("frames 60\nstate\n");
    EXPECT_EQ(Field(state, "line"), "3") << state;
    EXPECT_EQ(Text(state), "[\"三行目を読んでいる。\",\"\",\"\"]") << state;
    state = Step("click 100 440\nframes 60\nstate\n");
    EXPECT_EQ(Field(state, "line"), "5") << state;
    EXPECT_EQ(Text(state), "[\"寄り道の行。\",\"\",\"\"]") << state;
    EXPECT_EQ(process_->Finish(), 0);
}

TEST_F(Preview, ErrorKeepsTheGameAndNamesFileAndLineUntilFixed) {
    ASSERT_EQ(Field(Step(std::string(ToThirdLine) + "state\n"), "line"), "2");
    Write(std::string(Story) + "\n*broken\n壊れた行。\n-> nowhere\n");
    EXPECT_EQ(Step("reload\n").rfind("reload failed", 0), 0u);
    std::string state = Step("frames 5\nstate\n");
    EXPECT_EQ(Field(state, "scene"), "\"Game\"") << state;
    EXPECT_EQ(Field(state, "line"), "2") << state;
    EXPECT_NE(Field(state, "debug").find("01.story:16: error: unknown label 'nowhere'"), std::string::npos)
        << state;
    // The game still plays the story it had.
    state = Step("click 100 440\nframes 60\nstate\n");
    EXPECT_EQ(Field(state, "line"), "3") << state;

    Write(Story);
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    state = Step("frames 5\nstate\n");
    EXPECT_EQ(Field(state, "line"), "3") << state;
    EXPECT_EQ(process_->Finish(), 0);
}

// The writer's own choices are what they are checking: a reload keeps the
// items and flags their play holds while the edited story still allows them
// on that line, and gives way to a shortest play's, saying so, when not.
TEST_F(Preview, AReloadKeepsThePlaysItemsAndFlagsWhileTheStoryAllowsThem) {
    const std::string branching =
        "@bg room\n"
        "どちらへ行く？\n\n"                    // line 0
        "+ 左へ -> left\n"                       // line 1: a shortest play goes left
        "+ 右へ -> right\n\n"
        "*left\n左の道。\n-> meet\n\n"        // line 2
        "*right\n@gain i5\n@set right = 1\n右の道で拾った。\n\n"  // line 3
        "*meet\n合流した行。\n\n"              // line 4
        "おわり。\n-> end\n";                   // line 5
    Write(branching);
    ASSERT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    // Right, not the shortest play's left, then on to the line both meet at.
    std::string state = Step("frames 60\nclick 100 440\nframes 30\nclick 100 375\nframes 60\n"
                             "click 100 440\nframes 60\nstate\n");
    ASSERT_EQ(Field(state, "line"), "4") << state;
    ASSERT_EQ(Field(state, "owned"), "[0,0,0,0,0,1,0,0,0,0,0,0]") << state;

    std::string edited = branching;
    edited.replace(edited.find("合流した行。"), std::string("合流した行。").size(), "合流を書きかえた。");
    Write(edited);
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    state = Step("frames 60\nstate\n");
    EXPECT_EQ(Field(state, "line"), "4") << state;
    EXPECT_EQ(Text(state), "[\"合流を書きかえた。\",\"\",\"\"]") << state;
    EXPECT_EQ(Field(state, "owned"), "[0,0,0,0,0,1,0,0,0,0,0,0]") << state;
    EXPECT_EQ(Field(state, "flags"), "[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << state;
    EXPECT_EQ(Field(state, "debug"), "[]") << state;

    // The right way no longer gives the item: no play holds it here now.
    edited.erase(edited.find("@gain i5\n"), std::string("@gain i5\n").size());
    Write(edited);
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    state = Step("frames 60\nstate\n");
    EXPECT_EQ(Field(state, "line"), "4") << state;
    EXPECT_EQ(Field(state, "owned"), "[0,0,0,0,0,0,0,0,0,0,0,0]") << state;
    EXPECT_EQ(Field(state, "flags"), "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << state;
    EXPECT_NE(Field(state, "debug").find("restarted with those of a shortest play"), std::string::npos)
        << state;
    EXPECT_EQ(process_->Finish(), 0);
}

// The cast, the music and the pictures are the story folder's as much as
// its story: an alias added to cast.txt and a track added to music.txt are
// known at the next reload, with the play where it was, and a sheet of the
// wrong size stops the reload with the media check's words over the game.
TEST_F(Preview, CastAndMusicEditsReloadAndABadPictureIsShown) {
    std::ofstream(root_ / "src/cast.txt") << "stage | 灯 | 灯 | ako.png | 17 in 6x3\nexpressions | calm, smile\n";
    std::ofstream(root_ / "src/music.txt") << "朝 | BGM_y1.ogg | 0\n";
    ASSERT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    ASSERT_EQ(Field(Step(std::string(ToThirdLine) + "state\n"), "line"), "2");

    std::string withAlias = std::string(Story).replace(std::string(Story).find("*third\n"), 7,
                                                       "*third\n@left akari smile\n");
    withAlias.replace(withAlias.find("四行目"), 0, "@music 夕\n");
    Write(withAlias);
    EXPECT_EQ(Step("reload\n").rfind("reload failed", 0), 0u) << "akari and 夕 are not known yet";
    std::ofstream(root_ / "src/cast.txt") << "stage | 灯, akari | 灯 | ako.png | 17 in 6x3\nexpressions | calm, smile\n";
    std::ofstream(root_ / "src/music.txt") << "朝 | BGM_y1.ogg | 0\n夕 | BGM_y3.ogg | 4321\n";
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    std::string state = Step("frames 5\nstate\n");
    EXPECT_EQ(Field(state, "line"), "2") << state;
    // On to the line that starts the new track, with the loop music.txt gives it.
    state = Step("frames 60\nclick 100 440\nframes 5\nstate\n");
    EXPECT_EQ(Field(state, "line"), "3") << state;
    EXPECT_NE(state.find("\"file\":\"resource/sound/BGM_y3.ogg\",\"loop\":true,\"loopMs\":4321"), std::string::npos)
        << state;

    // A face where a sheet of 6x3 frames belongs.
    fs::create_directories(root_ / "src/art/character");
    fs::copy_file("resource/img/character/ako_f.png", root_ / "src/art/character/ako.png");
    EXPECT_EQ(Step("reload\n").rfind("reload failed", 0), 0u);
    state = Step("frames 5\nstate\n");
    EXPECT_EQ(Field(state, "line"), "3") << state;
    EXPECT_NE(Field(state, "debug").find("resource/img/character/ako.png"), std::string::npos) << state;
    fs::remove(root_ / "src/art/character/ako.png");
    EXPECT_EQ(Step("reload\n").rfind("reload ok", 0), 0u);
    EXPECT_EQ(process_->Finish(), 0);
}

TEST_F(Preview, ShotWritesTheLastFrameBesideTheWriter) {
    const fs::path shot = root_ / "shot.png";
    EXPECT_EQ(Step("frames 3\nshot " + shot.string() + "\n"), "shot ok");
    std::ifstream in(shot, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Width and height, big-endian, in the header chunk.
    EXPECT_EQ(head.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
    EXPECT_EQ(Step("shot " + (root_ / "no/such/folder/shot.png").string() + "\n"), "shot failed");
    EXPECT_EQ(process_->Finish(), 0);
}

// Every reload releases what the game scene loaded: after hundreds, the
// stage is still drawn (the picture tables are small enough to run out
// within a few dozen leaky reloads) and no more files are open. The
// sanitizer build also checks the memory at exit.
TEST_F(Preview, HundredsOfReloadsUseUpNeitherPicturesNorFiles) {
    const std::string before = Step("frames 3\npixel 320 100\n");
    ASSERT_NE(before, "pixel 000000") << "the background should be drawn";
    const std::string first = Step("reload\n");
    std::string last;
    std::string commands;
    for (int i = 0; i < 199; ++i) commands += "reload\n";
    lines_ += 198;
    last = Step(commands);
    EXPECT_EQ(Step("frames 3\npixel 320 100\n"), before);
    const auto files = [](const std::string& reload) {
        const size_t at = reload.find("files");
        return at == std::string::npos ? "(no file count in '" + reload + "')" : reload.substr(at);
    };
    EXPECT_EQ(files(last), files(first)) << first << " / " << last;
    EXPECT_EQ(process_->Finish(), 0);
}

}  // namespace

// The game scene as story authors see it through kelm-play: a script of
// clicks over a small story in a folder of its own, read back from `state`.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"
#include "tests/platform/audio_tones.h"

namespace {

// The text of a top-level field of a state line: "[...]" or a number.
std::string Field(const std::string& state, const std::string& key) {
    const size_t at = state.find("\"" + key + "\":");
    if (at == std::string::npos) return "<no " + key + ">";
    const size_t start = at + key.size() + 3;
    if (state[start] != '[' && state[start] != '"') return state.substr(start, state.find(',', start) - start);
    const char close = state[start] == '[' ? ']' : '"';
    int depth = 0;
    for (size_t i = start; i < state.size(); ++i) {
        if (state[i] == '[' || state[i] == '{') ++depth;
        if (state[i] == ']' || state[i] == '}') --depth;
        if ((close == ']' && depth == 0) || (close == '"' && i > start && state[i] == '"')) {
            return state.substr(start, i - start + 1);
        }
    }
    return "<unclosed " + key + ">";
}

class PlayScriptTest : public StoryFolderTest {
protected:
    void SetUp() override {
        static const auto tone = kelm_test::EncodeTones(kelm_test::ToneSound{.tones = {{440, 2}}});
        for (const char* name : {"BGM_y3.ogg", "BGM_y5.ogg", "タイピングA.ogg"}) {
            WriteFile("resource/sound/" + std::string(name), std::string(tone.begin(), tone.end()));
        }
    }
    // Runs kelm-play in the test's folder; one entry per `state` line.
    std::vector<std::string> Play(const std::string& script) {
        WriteStory();
        WriteFile("script.txt", script);
        std::vector<std::string> states;
        FILE* p = popen((std::string(KELM_PLAY) + " script.txt").c_str(), "r");
        std::string out;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kelm-play failed";
        for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
            states.push_back(out.substr(at, end - at));
        }
        return states;
    }
};

constexpr const char* kTitleMusic = "\"resource/sound/BGM_y3.ogg\"";
// A click on Start, then a frame in which the game has started.
constexpr const char* kStart = "click 100 400\n";
// Clicks in the message area: one shows a line's text, the next leaves it.
constexpr const char* kNextLine = "click 100 440\nclick 100 440\n";

// Lines with bgm 2, 2, -1, 4: `sounds` follows the lines, and `played` shows
// each track started once.
TEST_F(PlayScriptTest, MusicOverLines) {
    story.lines.resize(5);
    const int bgm[] = {2, 2, -1, 4};
    for (int i = 0; i < 4; ++i) story.lines[i] = LineFields{.rows = {"ab"}, .bgm = bgm[i]};
    const std::string script = std::string("state\n") + kStart + "state\n" + kNextLine + "state\n" +
                               kNextLine + "state\n" + kNextLine + "state\n";
    const auto s = Play(script);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(Field(s[0], "sounds"), std::string("[") + kTitleMusic + "]");
    EXPECT_EQ(Field(s[1], "line"), "0");
    EXPECT_EQ(Field(s[1], "sounds"), std::string("[") + kTitleMusic + "]")
        << "track 2 is the title's file too: one play of it, the game's";
    EXPECT_EQ(Field(s[1], "played"),
              "[{\"file\":\"resource/sound/BGM_y3.ogg\",\"loop\":true,\"loopMs\":12000}]");
    EXPECT_EQ(Field(s[2], "line"), "1");
    EXPECT_EQ(Field(s[2], "played"), "[]");
    EXPECT_EQ(Field(s[3], "line"), "2");
    EXPECT_EQ(Field(s[3], "sounds"), "[]");
    EXPECT_EQ(Field(s[4], "line"), "3");
    EXPECT_EQ(Field(s[4], "sounds"), "[\"resource/sound/BGM_y5.ogg\"]");
    EXPECT_EQ(Field(s[4], "played"),
              "[{\"file\":\"resource/sound/BGM_y5.ogg\",\"loop\":true,\"loopMs\":25263}]");
}

// A click on an item the player does not hold keeps the line, and enters it
// again: its typing sound is played a second time.
TEST_F(PlayScriptTest, ItemChoiceOnItemNotHeldPlaysTheEffectAgain) {
    story.lines.resize(4);
    story.lines[0] = LineFields{.rows = {"which?"}, .choice = 0, .soundEffect = 0};
    story.choices = {{2, 6, 1, 2, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0}};
    const auto s = Play(std::string(kStart) + "state\nclick 300 250\nstate\n");
    ASSERT_EQ(s.size(), 2u);
    const std::string typing = "{\"file\":\"resource/sound/タイピングA.ogg\",\"loop\":false,\"loopMs\":-1}";
    EXPECT_NE(Field(s[0], "played").find(typing), std::string::npos) << s[0];
    EXPECT_EQ(Field(s[1], "line"), "0");
    EXPECT_EQ(Field(s[1], "played"), "[" + typing + "]");
}

// The story ends at 65535: the title is back one frame after the click, and
// only its music plays.
TEST_F(PlayScriptTest, EndOfTheStoryReturnsToTheTitle) {
    story.lines = {LineFields{.rows = {"bye"}, .bgm = 4, .nextLine = 65535}};
    const auto s = Play(std::string(kStart) + "frames 10\nstate\nmove 100 440\npress left\nframes 1\n"
                        "state\nrelease left\nframes 1\nstate\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(Field(s[0], "sounds"), "[\"resource/sound/BGM_y5.ogg\"]");
    EXPECT_EQ(Field(s[1], "scene"), "\"Game\"");
    EXPECT_EQ(Field(s[1], "pending"), "65535");
    EXPECT_EQ(Field(s[2], "scene"), "\"Title\"");
    EXPECT_EQ(Field(s[2], "sounds"), std::string("[") + kTitleMusic + "]");
}

}  // namespace

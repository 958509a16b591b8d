// The walkthrough of the demo: kelm-storyc --walkthrough writes one
// kelm-play script per ending of the four the demo has; each, played by the
// real game, must stop on that ending's last line with its ending flag set
// and then be back on the title, with no `state` of its own (the test adds
// one after every click to watch).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/storyc/walkthrough_support.h"

namespace {

namespace fs = std::filesystem;

// Cuts the raw text of a value out of one line of JSON, without parsing it. A string keeps its
// quotes, which is why the callers compare with "\"Game\"", and a value ends at the first comma or
// closing brace, even one inside a string. A missing key gives an empty string.
std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    // The 3 stands for the two quotes and the colon: for the key `line`, the value starts 7
    // characters after the opening quote. A space after the colon would become part of the value.
    const size_t start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// The demo's endings, written out by hand from its story files: where each
// is, its line in the game's line table, and the ending flag (flag 3) it sets.
struct Ending {
    const char* name;
    const char* where;
    int line;
    int endingFlag;
};
const Ending kDemoEndings[] = {
    {"accuse_fumi", "03_night.story:92", 63, 2},
    {"no_proof", "03_night.story:123", 68, 3},
    {"confession", "03_night.story:173", 76, 1},
    {"festival", "04_festival.story:32", 83, 4},
};

// The JSON array `key` holds, as its text between the brackets.
std::string Array(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 4;
    return json.substr(start, json.find(']', start) - start);
}

TEST(DemoWalkthrough, EachScriptPlaysToItsEndingAndBackToTheTitle) {
    const ScratchFolder scratch("walkthrough");
    const fs::path& root = scratch.Path();
    int status = -1;
    const std::string printed = WriteWalkthroughs(KELM_STORYC, KELM_STORY_DIR, root / "plays", root / "out", &status);
    ASSERT_EQ(status, 0) << printed;

    const std::vector<fs::path> scripts = Scripts(root / "plays");
    ASSERT_EQ(scripts.size(), std::size(kDemoEndings)) << printed;

    for (size_t i = 0; i < scripts.size(); ++i) {
        const Ending& e = kDemoEndings[i];
        const std::string script = ReadAll(scripts[i]);
        EXPECT_EQ(scripts[i].filename().string().substr(3), e.name + std::string(".play"));
        EXPECT_NE(printed.find(e.where + std::string(" (") + e.name + "):"), std::string::npos) << printed;
        EXPECT_EQ(script.find("state"), std::string::npos) << "clicks only";
        EXPECT_NE(script.find("expect line " + std::to_string(e.line) + "  # " + e.where), std::string::npos)
            << script;
        EXPECT_EQ(script.substr(script.rfind('\n', script.size() - 2) + 1), "expect scene Title\n");

        std::string watched;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            watched += line + "\n";
            if (line.rfind("click", 0) == 0) watched += "state\n";
        }
        watched += "state\n";
        const fs::path play = root / "watched.play";
        std::ofstream(play) << watched;
        const std::string out = RunCommand(std::string(KELM_PLAY) + " " + play.string() + " 2>/dev/null", &status);
        ASSERT_EQ(status, 0) << e.name;

        std::istringstream states(out);
        std::string json, lastGame, last;
        while (std::getline(states, json)) {
            last = json;
            if (Field(json, "scene") == "\"Game\"") lastGame = json;
        }
        ASSERT_FALSE(lastGame.empty()) << e.name << ": Start did not open the game";
        EXPECT_EQ(Field(lastGame, "line"), std::to_string(e.line)) << e.name;
        std::istringstream flags(Array(lastGame, "flags"));
        std::string flag;
        for (int k = 0; k <= 3; ++k) std::getline(flags, flag, ',');
        EXPECT_EQ(flag, std::to_string(e.endingFlag)) << e.name << ": the ending flag, in " << lastGame;
        EXPECT_EQ(Field(last, "scene"), "\"Title\"") << e.name << ": not back on the title";
    }

    // A play that takes another way at the first pick where two walkthroughs
    // part must stop with the line it expected, not reach the other ending.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> first = lines(ReadAll(scripts[0]));
    bool tried = false;
    for (size_t i = 1; i < scripts.size() && !tried; ++i) {
        const std::vector<std::string> other = lines(ReadAll(scripts[i]));
        size_t at = 0;
        while (at < first.size() && at < other.size() &&
               (first[at] == other[at] || first[at][0] == '#')) {
            ++at;
        }
        if (at >= first.size() || at >= other.size() || at < 2 ||
            first[at - 2].rfind("# pick:", 0) != 0 || first[at].rfind("click ", 0) != 0) {
            continue;
        }
        std::string wrong;
        for (size_t k = 0; k < first.size(); ++k) wrong += (k == at ? other[k] : first[k]) + "\n";
        const fs::path play = root / "wrong.play";
        std::ofstream(play) << wrong;
        const std::string out = RunCommand(std::string(KELM_PLAY) + " " + play.string() + " 2>&1 >/dev/null", &status);
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find(": expected "), std::string::npos) << out;
        tried = true;
    }
    EXPECT_TRUE(tried) << "no two walkthroughs part at a pick";
}

}  // namespace

// The walkthrough of the demo: kelm-storyc --walkthrough writes one
// kelm-play script per ending; each, played by the real game, must stop on
// its ending's last line and then be back on the title, with no `state` of
// its own (the test adds one after every click to watch).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/storyc/walkthrough_support.h"

#include "tools/storyc/story_compiler.h"
#include "tools/storyc/story_walkthrough.h"

namespace {

namespace fs = std::filesystem;

std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

TEST(DemoWalkthrough, EachScriptPlaysToItsEndingAndBackToTheTitle) {
    storyc::Diagnostics diagnostics;
    const storyc::CompiledStory story =
        storyc::CompileStoryFolder(KELM_STORY_DIR, KELM_BUILTIN_STORY_DIR, storyc::WidthLimit{nullptr, 0, 0, true},
                                   &diagnostics);
    ASSERT_FALSE(diagnostics.HasErrors());
    storyc::StoryFileText files[storyc::kStoryFileCount];
    storyc::RouteSummary routes;
    storyc::CheckCompiledStory(story, files, &routes, &diagnostics);
    const std::vector<storyc::Walkthrough> walkthroughs = storyc::MakeWalkthroughs(story);
    std::vector<int> ends;
    for (const storyc::Walkthrough& w : walkthroughs) ends.push_back(w.endLine);
    ASSERT_EQ(ends, routes.endingLines) << "one walkthrough per ending, to each ending";
    ASSERT_GE(walkthroughs.size(), 3u);

    const ScratchFolder scratch("walkthrough");
    const fs::path& root = scratch.Path();
    int status = -1;
    const std::string printed = WriteWalkthroughs(KELM_STORYC, KELM_STORY_DIR, root / "plays", root / "out", &status);
    ASSERT_EQ(status, 0) << printed;

    const std::vector<fs::path> scripts = Scripts(root / "plays");
    ASSERT_EQ(scripts.size(), walkthroughs.size());

    for (size_t i = 0; i < scripts.size(); ++i) {
        const storyc::Walkthrough& w = walkthroughs[i];
        const std::string script = ReadAll(scripts[i]);
        EXPECT_EQ(script, w.script) << scripts[i];
        EXPECT_NE(printed.find(w.where + " (" + w.name + "):"), std::string::npos) << printed;
        EXPECT_EQ(script.find("state"), std::string::npos) << "clicks only";
        EXPECT_NE(script.find("expect line " + std::to_string(w.endLine) + " "), std::string::npos)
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
        ASSERT_EQ(status, 0) << w.name;

        std::istringstream states(out);
        std::string json, lastGame, last;
        while (std::getline(states, json)) {
            last = json;
            if (Field(json, "scene") == "\"Game\"") lastGame = json;
        }
        ASSERT_FALSE(lastGame.empty()) << w.name << ": Start did not open the game";
        EXPECT_EQ(Field(lastGame, "line"), std::to_string(w.endLine)) << w.name;
        EXPECT_EQ(Field(last, "scene"), "\"Title\"") << w.name << ": not back on the title";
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

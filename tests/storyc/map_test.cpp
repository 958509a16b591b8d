// The story map of a small two-file story, read back from the SVG that
// Graphviz drew: every stretch of lines is a box with its label, first text,
// line numbers and what it gains or sets; every way on is an arrow with its
// option text, cell names or test; the ending is marked; each file is a
// cluster. Facts only, not pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/storyc/story_source.h"
#include "tools/storyc/story_map.h"
#include "tools/storyc/story_names.h"

namespace {

namespace fs = std::filesystem;

const char* const FileA =
    "始まり。\n"               // 1
    "@gain i0\n"
    "鍵を拾った。\n"           // 3
    "\n"
    "@gain i1\n"
    "絵を拾った。\n"           // 6
    "\n"
    "+ 庭へ -> garden\n"       // 8
    "+ 廊下へ -> hall\n";

// Line numbers begin again at 1 here, and the options of FileA lead to labels in this text, so
// arrows must cross files. Between them the stretches cover a plain way on, item cells, a flag
// test with its else, and face cells with a "*" for the rest.
const char* const FileB =
    "*garden\n"
    "@set g = 1\n"
    "庭だ。\n"                 // 3
    "-> check\n"
    "\n"
    "*hall\n"
    "廊下だ。\n"               // 7
    "-> item i0: check\n"
    "-> item i1: gone\n"
    "\n"
    "*gone\n"
    "どこへ？\n"               // 12
    "-> check\n"
    "\n"
    "*check\n"
    "考える。\n"               // 16
    "-> if g = 1: good\n"
    "-> else: who\n"
    "\n"
    "*who\n"
    "誰？\n"                   // 21
    "-> face 0: good\n"
    "-> face *: end\n"
    "\n"
    "*good\n"
    "よかった。\n"             // 26
    "-> end\n";

// The order of the entities matters: "&amp;" comes last so that a drawn "&amp;lt;" becomes the
// text "&lt;". Taken first, it would give "&lt;" early and a later pass would turn that into "<".
std::string Unescape(const std::string& text) {
    static const std::pair<const char*, const char*> Entities[] = {
        {"&#45;", "-"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
        {"&#160;", " "}, {"&amp;", "&"}};
    std::string out = text;
    for (const auto& [entity, plain] : Entities) {
        // Each replacement is one character long, so searching on from at + 1 skips just what was
        // put in and never decodes it a second time.
        for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1)) {
            out.replace(at, std::string(entity).size(), plain);
        }
    }
    return out;
}

// Strips spaces only, not tabs or newlines; text that is empty or all spaces gives "", since both
// searches then find nothing.
std::string Trim(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    const size_t b = text.find_last_not_of(' ');
    return a == std::string::npos ? "" : text.substr(a, b - a + 1);
}

// One <g class="node|edge|cluster"> of Graphviz's SVG: its <title> and the
// texts drawn in it.
struct Drawn {
    std::string title;
    std::vector<std::string> texts;
};

// Collects the groups by their class. Each is cut at the first "</g>" after its start, which suits
// groups with no group inside. The group around the whole graph therefore also picks up texts of
// the first group within it, but the tests look up only "node", "edge" and "cluster".
std::map<std::string, std::vector<Drawn>> ReadSvg(const std::string& svg) {
    std::map<std::string, std::vector<Drawn>> groups;
    for (size_t at = svg.find("<g id="); at != std::string::npos; at = svg.find("<g id=", at + 1)) {
        const size_t cls = svg.find("class=\"", at) + 7;
        const std::string kind = svg.substr(cls, svg.find('"', cls) - cls);
        const size_t end = svg.find("</g>", at);
        Drawn d;
        const size_t t = svg.find("<title>", at);
        // The test also fails when there is no title at all, because npos is greater than any
        // position; the title then stays empty. The 7 is the length of "<title>".
        if (t < end) d.title = Unescape(svg.substr(t + 7, svg.find("</title>", t) - t - 7));
        for (size_t x = svg.find("<text", at); x < end; x = svg.find("<text", x + 1)) {
            const size_t open = svg.find('>', x) + 1;
            d.texts.push_back(Trim(Unescape(svg.substr(open, svg.find("</text>", open) - open))));
        }
        groups[kind].push_back(d);
    }
    return groups;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Takes the whole path from source to picture: compile, build the map, write it as DOT, let
// Graphviz draw it, then read the SVG back. Boxes are checked first because that pass fills
// titleOf, which the arrows need to turn Graphviz's node names into titles.
TEST(StoryMap, EveryBoxAndArrowIsDrawnWithItsLabel) {
    const CompileResult compiled = CompileSources(TwelveItems(), {FileA, FileB});
    ASSERT_FALSE(compiled.diagnostics.HasErrors()) << compiled.Messages();

    // The process number keeps test runs going on at the same time from writing to one file.
    const fs::path svgPath = fs::temp_directory_path() / ("kelm-map-" + std::to_string(getpid()) + ".svg");
    std::string error;
    ASSERT_TRUE(storyc::RenderSvg(storyc::StoryMapDot(storyc::BuildStoryMap(compiled.story)),
                                  svgPath.string(), &error)) << error;
    std::ifstream in(svgPath);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(svgPath);
    auto groups = ReadSvg(svg);

    // Box: title, first text, lines, marks, and whether it is an ending.
    struct Box {
        std::string title, text, lines;
        std::vector<std::string> marks;
        bool ending;
    };
    const Box boxes[] = {
        {"start", "始まり。", "lines 1–8", {"3: gains i0", "6: gains i1"}, false},
        {"garden", "庭だ。", "line 3", {"3: sets g = 1"}, false},
        {"hall", "廊下だ。", "line 7", {}, false},
        {"gone", "どこへ？", "line 12", {}, false},
        {"check", "考える。", "line 16", {}, false},
        {"who", "誰？", "line 21", {}, false},
        {"good", "よかった。", "line 26", {}, true},
    };
    // Maps a node's name in the SVG to the title drawn in its box. END is entered beforehand
    // because its node is told by its name, "end", and skips the lookup below.
    std::map<std::string, std::string> titleOf = {{"end", "END"}};
    ASSERT_EQ(groups["node"].size(), std::size(boxes) + 1) << "a box per stretch, and the END";
    for (const Drawn& node : groups["node"]) {
        if (node.title == "end") {
            EXPECT_TRUE(Has(node.texts, "END"));
            continue;
        }
        ASSERT_FALSE(node.texts.empty()) << node.title;
        const auto box = std::find_if(std::begin(boxes), std::end(boxes),
                                      [&](const Box& b) { return b.title == node.texts[0]; });
        // Must stop the test here, since box is dereferenced from the next line on.
        ASSERT_NE(box, std::end(boxes)) << "unexpected box " << node.texts[0];
        titleOf[node.title] = box->title;
        EXPECT_TRUE(Has(node.texts, box->text)) << box->title;
        EXPECT_TRUE(Has(node.texts, box->lines)) << box->title;
        for (const std::string& mark : box->marks) EXPECT_TRUE(Has(node.texts, mark)) << box->title << ": " << mark;
        // Every box has title, first text and lines, then its marks and, for an ending, the END
        // text: 3 + 2 + 0 = 5 for "start", 3 + 0 + 1 = 4 for "good". The exact count catches extra
        // texts that the lookups above would pass over.
        EXPECT_EQ(node.texts.size(), 3 + box->marks.size() + box->ending) << box->title;
        EXPECT_EQ(Has(node.texts, "END"), box->ending) << box->title;
    }
    ASSERT_EQ(titleOf.size(), std::size(boxes) + 1) << "every box drawn once";

    // Arrows as "from -> to: label".
    const std::string faces = std::string(storyc::CharacterName(1)) + ", " +
                              storyc::CharacterName(2) + ", " + storyc::CharacterName(3);
    // A multiset ignores the order of drawing but still counts an arrow drawn twice. "face *"
    // stands for the cells no other line takes: face 0 goes to "good", so 1, 2 and 3 go to END.
    // The plain "-> end" of "good" has no arrow; it shows as the ending mark on the box.
    const std::multiset<std::string> expected = {
        "start -> garden: 庭へ",
        "start -> hall: 廊下へ",
        "garden -> check: ",
        "hall -> check: item i0",
        "hall -> gone: item i1",
        "gone -> check: ",
        "check -> good: if g = 1",
        "check -> who: else",
        "who -> good: face " + std::string(storyc::CharacterName(0)),
        "who -> END: face " + faces,
    };
    std::multiset<std::string> drawn;
    for (const Drawn& edge : groups["edge"]) {
        const size_t arrow = edge.title.find("->");
        ASSERT_NE(arrow, std::string::npos) << edge.title;
        // A name that titleOf lacks gives an empty title, which then shows up as a difference in
        // the comparison below.
        const std::string from = titleOf[edge.title.substr(0, arrow)];
        const std::string to = titleOf[edge.title.substr(arrow + 2)];
        drawn.insert(from + " -> " + to + ": " + (edge.texts.empty() ? "" : edge.texts[0]));
    }
    EXPECT_EQ(drawn, expected);

    std::set<std::string> clusters;
    for (const Drawn& cluster : groups["cluster"]) clusters.insert(cluster.texts.at(0));
    EXPECT_EQ(clusters, (std::set<std::string>{"a.story", "b.story"}));
}

// Checks the map itself, without drawing it. Item i4 has its own way, so "*" covers the other
// eleven cells: i0, i1 and i2 are named and 8 are counted. That arrow comes first although its
// line is second, and its target -1 is the end. The plain "-> end" after *a adds no third arrow.
TEST(StoryMap, ManyCellsToOnePlaceAreOneArrowNamingTheFirstFew) {
    const CompileResult compiled = CompileSources(
        TwelveItems(), {"@gain i4\n取った。\n-> item i4: a\n-> item *: end\n\n*a\n終わり。\n-> end\n"});
    ASSERT_FALSE(compiled.diagnostics.HasErrors()) << compiled.Messages();
    const storyc::StoryMap map = storyc::BuildStoryMap(compiled.story);
    ASSERT_EQ(map.arrows.size(), 2u);
    EXPECT_EQ(map.arrows[0].label, "item i0, i1, i2 +8 more");
    EXPECT_EQ(map.arrows[0].to, -1);
    EXPECT_EQ(map.arrows[1].label, "item i4");
    // The limit counts characters, not UTF-8 bytes, and the ellipsis comes on top of it; a text of
    // exactly the limit stays whole.
    EXPECT_EQ(storyc::CutText("一二三四", 3), "一二三…");
    EXPECT_EQ(storyc::CutText("一二三", 3), "一二三");
}

}  // namespace

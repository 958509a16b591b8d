// The build checks on records: each fault a hand-edited or shifted file can
// hold, made by spoiling one field of a sound story, must be named with its
// file and record. And the layout check on the bytes of a file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/storyc/story_source.h"
#include "tools/storyc/compiled_story.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_playthrough.h"

namespace {

using storyc::Finding;
using storyc::StoryFile;

// Four lines: a branch, a text choice of two, a flag set and the end.
const char* const SoundStory = R"(@left 茜 calm
@right 悟 calm
@gain i2
@set seen = 1
[茜] 一行目
-> if has i2: ask
-> else: end
*ask
+ はい -> yes
+ いいえ -> end
*yes
[悟] 三行目
-> end
)";

using storyc::CompiledStory;

// Compiles SoundStory into three line records, one choice, one branch and one flag set. Each call
// compiles anew and returns the tables by value, so a test can spoil its copy without touching
// another's. The expectation is not fatal: if the story fails to compile, the failure is recorded
// and the result is still handed back.
CompiledStory CompileSoundStory() {
    const CompileResult r = CompileSources(TwelveItems(), {SoundStory});
    EXPECT_FALSE(r.diagnostics.HasErrors()) << r.Messages();
    return r.story;
}

// Joins the findings one to a line for a failure message. An empty list becomes "(none)", so that
// a check that found nothing still shows up in the output.
std::string Describe(const std::vector<Finding>& findings) {
    std::string all;
    for (const Finding& f : findings) all += storyc::Describe(f) + "\n";
    return all.empty() ? "(none)\n" : all;
}

TEST(StoryChecks, SoundStoryPasses) {
    const CompiledStory t = CompileSoundStory();
    storyc::RouteSummary routes;
    const std::vector<Finding> findings = storyc::CheckStory(storyc::ViewOf(t), &routes);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
    EXPECT_EQ(routes.linesReached, 3);
    EXPECT_EQ(routes.endingLines, (std::vector<int>{1, 2}));
}

// A case passes when one finding has the expected file, record and text together. Further findings
// are allowed, because one spoiled field can break more than one rule.
TEST(StoryChecks, NameEachSpoiledFieldWithItsFileAndRecord) {
    struct Case {
        const char* name;
        // Edits the tables after compilation, so a value the compiler would refuse in a script can
        // still be put in front of CheckStory.
        std::function<void(CompiledStory&)> spoil;
        StoryFile file;
        // Counted from 0 within the file. For the short item list it is the empty place: with
        // items 0 to 10 left, the finding belongs to record 11.
        int record;
        const char* says;
    };
    const Case cases[] = {
        {"rowCount 4", [](CompiledStory& t) { t.lines[0].rowCount = 4; }, StoryFile::Lines, 0, "rowCount 4"},
        {"row beyond rowCount", [](CompiledStory& t) { t.lines[2].rows[1][0] = 'x'; }, StoryFile::Lines, 2,
         "beyond rowCount"},
        {"row of 127 bytes", [](CompiledStory& t) { std::memset(t.lines[2].rows[0], 'a', 127); },
         StoryFile::Lines, 2, "127 bytes"},
        {"half a character", [](CompiledStory& t) { std::strcpy(t.lines[2].rows[0], "ab\x82"); },
         StoryFile::Lines, 2, "half a character"},
        {"face-only character on stage", [](CompiledStory& t) { t.lines[0].leftCharacter = 2; },
         StoryFile::Lines, 0, "no sprite sheet"},
        {"expression past the sheet", [](CompiledStory& t) { t.lines[0].leftExpression = 17; },
         StoryFile::Lines, 0, "not a frame of 茜"},
        {"right speaks to nobody",
         [](CompiledStory& t) { t.lines[2].rightCharacter = -1; }, StoryFile::Lines, 2, "nobody stands there"},
        {"background 4", [](CompiledStory& t) { t.lines[1].background = 4; }, StoryFile::Lines, 1, "background 4"},
        {"item 12", [](CompiledStory& t) { t.lines[0].gainItem = 12; }, StoryFile::Lines, 0, "gainItem 12"},
        {"reserved column", [](CompiledStory& t) { t.lines[1].column18 = 3; }, StoryFile::Lines, 1, "reserved"},
        {"choice past the file", [](CompiledStory& t) { t.lines[1].choice = 1; }, StoryFile::Lines, 1,
         "not a record of the choice file"},
        {"music 8", [](CompiledStory& t) { t.lines[2].bgm = 8; }, StoryFile::Lines, 2, "bgm 8"},
        {"effect 2", [](CompiledStory& t) { t.lines[2].soundEffect = 2; }, StoryFile::Lines, 2, "soundEffect 2"},
        {"next line not filled", [](CompiledStory& t) { t.lines[2].nextLine = 3; }, StoryFile::Lines, 2,
         "nextLine 3"},
        {"next line on a branch line", [](CompiledStory& t) { t.lines[0].nextLine = 2; }, StoryFile::Lines, 0,
         "never taken"},
        {"four text options", [](CompiledStory& t) { t.choices[0].count = 4; }, StoryFile::Choices, 0, "count 4"},
        {"unused target not -1", [](CompiledStory& t) { t.choices[0].targets[5] = 0; }, StoryFile::Choices, 0,
         "unused target 5"},
        {"choice kind 3", [](CompiledStory& t) { t.choices[0].kind = 3; }, StoryFile::Choices, 0, "kind 3"},
        {"item test past the bag", [](CompiledStory& t) { t.branches[0].testIndex[0] = 12; },
         StoryFile::Branches, 0, "does not exist"},
        {"branch testing nothing", [](CompiledStory& t) { t.branches[0].testIndex[0] = -1; },
         StoryFile::Branches, 0, "tests nothing"},
        {"flag 16", [](CompiledStory& t) { t.flagSets[0].flagIndex = 16; }, StoryFile::FlagSets, 0, "flag 16"},
        {"flag set nobody applies", [](CompiledStory& t) { t.flagSets.push_back({1, 1}); },
         StoryFile::FlagSets, 1, "no line applies"},
        {"comma in an item name", [](CompiledStory& t) { std::strcpy(t.items[4].name, "a,b"); },
         StoryFile::Items, 4, "ASCII comma"},
        {"eleven items", [](CompiledStory& t) { t.items.pop_back(); }, StoryFile::Items, 11, "holds 11 items"},
    };
    for (const Case& c : cases) {
        // A fresh story for each case keeps one case's fault from satisfying or hiding the next.
        CompiledStory t = CompileSoundStory();
        c.spoil(t);
        const std::vector<Finding> findings = storyc::CheckStory(storyc::ViewOf(t), nullptr);
        bool found = false;
        for (const Finding& f : findings) {
            // The three conditions are tested on the same finding; matching them across different
            // findings would let a fault reported at the wrong record pass.
            found = found || (f.file == c.file && f.record == c.record &&
                              f.message.find(c.says) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name << ": expected " << storyc::StoryFileName(c.file) << " record "
                           << c.record << ": ..." << c.says << "\ngot:\n" << Describe(findings);
    }
}

TEST(StoryChecks, LoopsWithoutAChoiceAreFineWhenAFlagEndsThem) {
    // The first pass through "again" sets the flag that sends the second
    // pass to "done": a loop without a choice that still ends.
    const std::string ending =
        "*top\n一\n-> if n = 1: done\n-> else: again\n"
        "*again\n@set n = 1\n二\n-> top\n"
        "*done\n三\n-> end\n";
    const CompileResult ends = CompileSources(TwelveItems(), {ending});
    EXPECT_FALSE(ends.diagnostics.HasErrors()) << ends.Messages();
    // A state is more than a line: "top" counts twice because n differs between the two visits.
    // That difference is what lets the search tell this loop from an endless one.
    EXPECT_EQ(ends.routes.statesExplored, 4);  // top, again, top with n = 1, done

    // Setting the flag to 0 instead never changes the way: it goes round
    // for ever, and "done" is never reached.
    std::string endless = ending;
    // The search text runs on into 二 so that it finds the @set and not the earlier "if n = 1".
    // Only the five characters of "n = 1" are replaced, by as many, so the line numbers expected
    // below stay valid.
    endless.replace(endless.find("n = 1\n二"), 5, "n = 0");
    const CompileResult loops = CompileSources(TwelveItems(), {endless});
    EXPECT_TRUE(loops.Says("a.story", 2, "loops forever without a choice: a.story:2 -> a.story:7 -> a.story:2"))
        << loops.Messages();
    EXPECT_TRUE(loops.Says("a.story", 10, "ever reaches this line")) << loops.Messages();
}

TEST(StoryChecks, FileLayout) {
    struct {
        const char* name;
        std::string bytes;
        const char* says;  // nullptr: no fault
    } const cases[] = {
        {"two records", "1,2\n3,4\n", nullptr},
        {"empty file", "", nullptr},
        {"last line feed missing", "1,2\n3,4", "does not end in a line feed"},
        {"one field short", "1,2\n3\n", "line 2: 1 fields, not 2"},
        {"trailing comma", "1,2,\n", "line 1: 3 fields"},
        {"carriage return", "1,2\r\n", "line 1: a carriage return"},
        {"0xFF", "1,\xFF\n", "0xFF"},
        {"field at capacity", "1," + std::string(8, 'x') + "\n", "field 2 is 8 bytes"},
    };
    for (const auto& c : cases) {
        // Each case is read as records of 2 fields with a capacity of 8 bytes. A field of exactly
        // 8 bytes is already a fault, and a trailing comma opens a third, empty field. Lines and
        // fields are counted from 1 in the messages.
        const std::vector<std::string> faults = storyc::CheckFileLayout(c.bytes, 2, 8);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        if (c.says == nullptr) {
            EXPECT_TRUE(faults.empty()) << c.name << ":\n" << all;
        } else {
            // Searches the joined text, so a case may raise other faults beside the expected one.
            EXPECT_NE(all.find(c.says), std::string::npos) << c.name << ":\n" << all;
        }
    }
}

}  // namespace

// A story file with a typo: an index outside its table must neither crash
// the game nor be used; it does what "none" does (or ends the story, for a
// line index) and says so once on stderr.
#include <string>

#include "game/game_state.h"
#include "game/guards.h"
#include "scene/scene_changer.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_fixture.h"

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Looks through the whole table, so a bad gainItem such as 12 or -3 is caught even if it were
// clamped or wrapped onto some real item.
bool NoItemHeld() {
    for (const ItemRecord& item : ItemTable) {
        if (item.owned != 0) return false;
    }
    return true;
}
// Covers the whole flag table for the same reason. In FlagIndexSixteen, flagSet 1 picks the second
// set, {16, 5}; applying the first set by mistake would leave flag 1 at 5 and fail here too.
bool NoFlagSet() {
    for (int32_t flag : StoryFlags) {
        if (flag != 0) return false;
    }
    return true;
}

// The function pointers are filled by lambdas without captures, so a case can work only on its
// arguments and on globals such as CurrentLine and CurrentBgm.
struct GuardCase {
    const char* name;
    void (*write)(StoryFiles&);
    Mouse click;        // clicked until the line is left (or nothing changes)
    // Part of the expected text, which must occur exactly once in the captured stderr; many cases
    // stop after the bad value and leave the rest of the wording open.
    const char* warning;
    bool (*holds)(SceneId requested);  // the scene asked for, None if none
};

// A left press in the message area, clear of the button bar. The first press completes the text
// and the second leaves the line.
const Mouse kMessage = {300, 400, true};

// Line 0 carries the typo. Lines 1 to 5 are plain lines; the click is tried
// twice (to show the text, then to leave).
const GuardCase kGuardCases[] = {
    {"GainItemTwelve", [](StoryFiles& s) { s.lines[0].gainItem = 12; }, kMessage,
     "line 0: gainItem 12 is out of range", [](SceneId) { return NoItemHeld(); }},
    {"GainItemMinusThree", [](StoryFiles& s) { s.lines[0].gainItem = -3; }, kMessage,
     "line 0: gainItem -3", [](SceneId) { return NoItemHeld(); }},
    {"FlagSetHundred", [](StoryFiles& s) { s.lines[0].flagSet = 100; }, kMessage,
     "line 0: flagSet 100", [](SceneId) { return NoFlagSet(); }},
    {"FlagSetMinusTwo", [](StoryFiles& s) { s.lines[0].flagSet = -2; }, kMessage,
     "line 0: flagSet -2", [](SceneId) { return NoFlagSet(); }},
    {"FlagIndexSixteen", [](StoryFiles& s) { s.lines[0].flagSet = 1; s.flagSets = {{1, 5}, {16, 5}}; },
     kMessage, "line 0: flagIndex 16", [](SceneId) { return NoFlagSet(); }},
    {"FlagIndexMinusOne", [](StoryFiles& s) { s.lines[0].flagSet = 0; s.flagSets = {{-1, 5}}; },
     kMessage, "line 0: flagIndex -1", [](SceneId) { return NoFlagSet(); }},
    {"BgmNinePlaysOn", [](StoryFiles& s) { s.lines[0].bgm = 1; s.lines[1].bgm = 9; }, kMessage,
     "line 1: bgm 9", [](SceneId) { return CurrentLine == 1 && CurrentBgm == 1; }},
    {"BgmMinusTwoPlaysOn", [](StoryFiles& s) { s.lines[0].bgm = 1; s.lines[1].bgm = -2; },
     kMessage, "line 1: bgm -2",
     [](SceneId) { return CurrentLine == 1 && CurrentBgm == 1; }},
    {"SoundEffectTwo", [](StoryFiles& s) { s.lines[0].soundEffect = 2; }, kMessage,
     "line 0: soundEffect 2", [](SceneId) { return CurrentLine == 1; }},
    {"ChoiceHundredIsNoChoice", [](StoryFiles& s) { s.lines[0].choice = 100; }, kMessage,
     "line 0: choice 100", [](SceneId) { return CurrentLine == 1; }},
    {"ChoiceMinusFourIsNoChoice", [](StoryFiles& s) { s.lines[0].choice = -4; }, kMessage,
     "line 0: choice -4", [](SceneId) { return CurrentLine == 1; }},
    {"BranchHundredFollowsNextLine",
     [](StoryFiles& s) { s.lines[0].branch = 100; s.lines[0].nextLine = 5; }, kMessage,
     "line 0: branch 100", [](SceneId) { return CurrentLine == 5; }},
    {"BranchMinusTwoFollowsNextLine",
     [](StoryFiles& s) { s.lines[0].branch = -2; s.lines[0].nextLine = 5; }, kMessage,
     "line 0: branch -2", [](SceneId) { return CurrentLine == 5; }},
    {"FlagTestSixteenFails",
     [](StoryFiles& s) { s.lines[0].branch = 0; s.branches = {{0, 16, -1, -1, 0, 0, 0, 3, 4}}; },
     kMessage, "line 0: branch testIndex 16", [](SceneId) { return CurrentLine == 4; }},
    {"ItemTestTwelveFails",
     [](StoryFiles& s) { s.lines[0].branch = 0; s.branches = {{1, -1, 12, -1, 0, 0, 0, 3, 4}}; },
     kMessage, "line 0: branch testIndex 12", [](SceneId) { return CurrentLine == 4; }},
    {"NextLineMinusSevenEnds", [](StoryFiles& s) { s.lines[0].nextLine = -7; }, kMessage,
     "line 0: nextLine -7",
     [](SceneId requested) { return requested == SceneId::Title; }},
    {"ThenLineMinusOneEnds",
     [](StoryFiles& s) { s.lines[0].branch = 0; s.branches = {{2, 0, 0, 0, 0, 0, 0, -1, 3}}; },
     kMessage, "line 0: thenLine -1",
     [](SceneId requested) { return requested == SceneId::Title; }},
    {"ElseLineMinusThreeEnds",
     [](StoryFiles& s) { s.lines[0].branch = 0; s.branches = {{0, 0, -1, -1, 1, 0, 0, 2, -3}}; },
     kMessage, "line 0: elseLine -3",
     [](SceneId requested) { return requested == SceneId::Title; }},
    {"ChoiceTargetMinusFiveEnds",
     [](StoryFiles& s) { s.lines[0].choice = 0; s.choices = {{0, 1, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; },
     {100, 340, true}, "line 0: choice target -5",
     [](SceneId requested) { return requested == SceneId::Title; }},
    // A choice line answers only its options or cells, so with none the
    // line cannot be left; the clicks change nothing.
    {"TextChoiceCountZeroStays",
     [](StoryFiles& s) { s.lines[0].choice = 0; s.choices = {{0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; },
     {100, 340, true}, "line 0: choice count 0 is out of range; nothing can be clicked",
     [](SceneId requested) { return CurrentLine == 0 && requested == SceneId::None; }},
    {"TextChoiceCountMinusTwoStays",
     [](StoryFiles& s) { s.lines[0].choice = 0; s.choices = {{0, -2, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; },
     kMessage, "line 0: choice count -2",
     [](SceneId requested) { return CurrentLine == 0 && requested == SceneId::None; }},
    {"GridChoiceCountThirteenStays",
     [](StoryFiles& s) { s.lines[0].choice = 0; s.choices = {{1, 13, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}; },
     {100, 50, true}, "line 0: choice count 13",
     [](SceneId requested) { return CurrentLine == 0 && requested == SceneId::None; }},
    {"ItemChoiceCountZeroStays",
     [](StoryFiles& s) { s.lines[0].choice = 0; s.choices = {{2, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}; },
     {100, 150, true}, "line 0: choice count 0",
     [](SceneId requested) { return CurrentLine == 0 && requested == SceneId::None; }},
};

// GameTest already brings in the gtest base class, so WithParamInterface adds just the parameter;
// TestWithParam would bring in that base a second time.
class GuardTest : public GameTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, OutOfRangeValue) {
    const GuardCase& c = GetParam();
    // Six lines make 5 the last valid index, which the two branch fallback cases use as their
    // nextLine.
    story.lines.resize(6);
    for (int i = 0; i < 6; ++i) story.lines[i].rows[0] = "line " + std::to_string(i);
    // The case's edit comes after the plain rows are filled in and before Start, so the game
    // begins with the typo in place.
    c.write(story);
    testing::internal::CaptureStderr();
    Start();
    Frame();
    for (int i = 0; i < 2 && CurrentLine == 0 && Requested() == SceneId::None; ++i) {
        Frame(c.click);
        // A frame with the button up makes the next press a new click. It is skipped once a scene
        // is requested, because another frame would start that scene and use up the request that
        // the predicate needs to see.
        if (Requested() == SceneId::None) Frame({c.click.x, c.click.y});
    }
    // Four more frames let a pending line be entered and give a repeated warning time to show. A
    // choice line that stays has by then run 1 + 2 * 2 + 4 = 9 frames and must still have warned
    // once. With a scene requested, no frame may run.
    Frames(Requested() == SceneId::None ? 4 : 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(c.holds(Requested())) << "line " << CurrentLine << ", bgm " << CurrentBgm;
    EXPECT_EQ(Occurrences(err, c.warning), 1) << err;
}

// The name field becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fields, GuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, RowCountAboveThreeCountsAsThree) {
    story.lines = {LineFields{.rowCount = 9, .rows = {"ab", "cd", "ef"}}, LineFields{}};
    testing::internal::CaptureStderr();
    Start();
    Frames(11);
    const std::string err = testing::internal::GetCapturedStderr();
    // A TypingRow of -1 together with a complete third row shows that typing stopped after row 2
    // and did not go on towards the nine rows asked for.
    EXPECT_EQ(TypingRow, -1);
    EXPECT_STREQ(TypedRows[2], "ef");
    EXPECT_EQ(Occurrences(err, "line 0: rowCount 9 is out of range; it counts as 3"), 1) << err;
}

// Counts at the edges: only those that leave nothing to click are warned
// about (a text choice of more than three shows three).
TEST(ChoiceCount, WarnedExactlyWhenNothingCanBeClicked) {
    struct Case {
        int32_t kind, count;
        bool ok;
    };
    // The upper limit depends on the kind: a text choice accepts 7, while 12 is the last count
    // accepted for characters and 13 is refused. Zero and negative counts are refused for text and
    // item choices.
    const Case cases[] = {{TextChoice, 1, true},       {TextChoice, 3, true},      {TextChoice, 7, true},
                          {TextChoice, 0, false},      {TextChoice, -1, false},    {CharacterChoice, 1, true},
                          {CharacterChoice, 12, true}, {CharacterChoice, 13, false}, {ItemChoice, 12, true},
                          {ItemChoice, 0, false},      {ItemChoice, -5, false}};
    // The record of warnings already given outlives a single test, so it is cleared first; an old
    // entry for the same line and field would silence a warning expected here.
    ResetStoryWarnings();
    int line = 100;
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ChoiceCountOk(line, c.kind, c.count), c.ok) << c.kind << " " << c.count;
        EXPECT_EQ(ChoiceCountOk(line, c.kind, c.count), c.ok) << c.kind << " " << c.count;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(err, "choice count"), c.ok ? 0 : 1) << err;
        // Each case needs a line number of its own. On a shared line, the warning for count 0
        // would silence the one for count -1.
        ++line;
    }
    // Clears the entries made here so that later tests start with no warnings on record.
    ResetStoryWarnings();
}

// Lines 0 and 1 lead to each other; each is entered twice.
TEST_F(GameTest, EachLineAndFieldWarnsOnce) {
    story.lines = {LineFields{.rows = {"ab"}, .bgm = 9, .soundEffect = 5},
                   LineFields{.rows = {"cd"}, .bgm = 9, .nextLine = 0}};
    testing::internal::CaptureStderr();
    Start();
    Frame();
    for (int i = 0; i < 3; ++i) Advance();
    const std::string err = testing::internal::GetCapturedStderr();
    // Without this check the counts below could pass because a line was entered just once.
    ASSERT_EQ(CurrentLine, 1);
    EXPECT_EQ(Occurrences(err, "line 0: bgm 9"), 1) << err;
    EXPECT_EQ(Occurrences(err, "line 0: soundEffect 5"), 1) << err;
    EXPECT_EQ(Occurrences(err, "line 1: bgm 9"), 1) << err;
    EXPECT_EQ(Occurrences(err, "kelm: line "), 3) << err;
}

}  // namespace

// Where the story goes when a line is left: the next line, an explicit jump,
// a branch, a text choice or a grid choice; and the end of the story.
#include <string>
#include <utility>
#include <vector>

#include "app/game_reset.h"
#include "app/shell.h"
#include "scene/mouse_input.h"
#include "game/game_state.h"
#include "game/progression.h"
#include "game/s_game.h"
#include "scene/scene_changer.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"
#include "tests/game/game_fixture.h"

namespace {

std::vector<LineFields> PlainLines(int n) {
    std::vector<LineFields> lines(n);
    for (int i = 0; i < n; ++i) lines[i].rows[0] = "line" + std::to_string(i);
    return lines;
}

struct SuccessorCase {
    const char* name;
    // For both fields -1 means not used: no jump, so the following line comes next, and no branch
    // record.
    int nextLine;
    int branch;
    int32_t expectedLine;
};

// Branch 0 is of kind 2: it always leads to its thenLine, 7.
const SuccessorCase kSuccessorCases[] = {
    {"NextLineMinusOneIsTheFollowingLine", -1, -1, 1},
    {"NextLineTwelveJumps", 12, -1, 12},
    {"BranchIgnoresNextLine", 12, 0, 7},
};

class SuccessorTest : public GameTest, public ::testing::WithParamInterface<SuccessorCase> {};

TEST_P(SuccessorTest, LeavingTheLine) {
    const SuccessorCase& c = GetParam();
    story.lines = PlainLines(20);
    story.lines[0].nextLine = c.nextLine;
    story.lines[0].branch = c.branch;
    // The record holds the kind, three indices, three wanted values, then the two target lines.
    // Kind 2 tests nothing, so the target is 7 rather than 9, and also rather than the line's own
    // nextLine of 12.
    story.branches = {{2, 0, 0, 0, 1, 1, 1, 7, 9}};
    Start();
    Advance();
    EXPECT_EQ(CurrentLine, c.expectedLine);
    // Zero shows that the new line has already been entered, not just chosen.
    EXPECT_EQ(LineEntryPending, 0);
    EXPECT_EQ(Requested(), SceneId::None);
}

// The name column becomes part of the test's name, so it must be unique and hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Lines, SuccessorTest, ::testing::ValuesIn(kSuccessorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BranchCase {
    const char* name;
    // An index of -1 switches its test off. The used tests must all hold for the first target; a
    // single failure gives the second. With flags 3 and 5 both at 1, the wish for flag 5 to be 0
    // fails and the result is 200.
    BranchRecord branch;
    // What a case leaves out keeps its value from the reset. FlagsBothHold relies on this: it sets
    // flag 3 and expects flag 5 to be 0.
    std::vector<std::pair<int, int>> flags;  // index, value
    std::vector<std::pair<int, int>> owned;  // item, owned
    int32_t expected;
};

const BranchCase kBranchCases[] = {
    // Flag 3 must be 1 and flag 5 be 0; the third test is off, its value moot.
    {"FlagsBothHold", {0, {3, 5, -1}, {1, 0, 9}, 100, 200}, {{3, 1}}, {}, 100},
    {"FlagFiveSet", {0, {3, 5, -1}, {1, 0, 9}, 100, 200}, {{3, 1}, {5, 1}}, {}, 200},
    {"FlagThreeClear", {0, {3, 5, -1}, {1, 0, 9}, 100, 200}, {}, {}, 200},
    {"FlagNegativeValue", {0, {2, -1, -1}, {-7, 0, 0}, 100, 200}, {{2, -7}}, {}, 100},
    {"NoTestsUsed", {0, {-1, -1, -1}, {5, 5, 5}, 100, 200}, {}, {}, 100},
    // Item 0 held and item 4 not.
    {"ItemsHold", {1, {0, 4, -1}, {1, 0, 0}, 300, 310}, {}, {{0, 1}}, 300},
    {"ItemFourHeld", {1, {0, 4, -1}, {1, 0, 0}, 300, 310}, {}, {{0, 1}, {4, 1}}, 310},
    {"OwnedTwoIsNotOne", {1, {0, -1, -1}, {1, 0, 0}, 300, 310}, {}, {{0, 2}}, 310},
    {"ItemTestsReadItemsNotFlags", {1, {3, -1, -1}, {1, 0, 0}, 300, 310}, {{3, 1}}, {}, 310},
    // Any kind but 0 and 1 tests nothing.
    {"KindTwoAlwaysThen", {2, {3, 5, 7}, {1, 1, 1}, 400, 410}, {}, {}, 400},
    {"KindMinusOneAlwaysThen", {-1, {3, -1, -1}, {1, 0, 0}, 400, 410}, {}, {}, 400},
};

// The tables as a loaded story leaves them, without a game running.
class BranchTest : public ::testing::TestWithParam<BranchCase> {
protected:
    // The tables are globals, so without a reset before each case the flags and items of one would
    // decide the next.
    void SetUp() override { ResetGame(); }
};

TEST_P(BranchTest, EvaluateBranch) {
    const BranchCase& c = GetParam();
    // EvaluateBranch takes no arguments: it goes from CurrentLine to that line's branch index and
    // on to the record. All three have to be set before the call.
    BranchTable[4] = c.branch;
    LineTable[0].branch = 4;
    CurrentLine = 0;
    for (auto [index, value] : c.flags) StoryFlags[index] = value;
    for (auto [item, owned] : c.owned) ItemTable[item].owned = owned;
    EXPECT_EQ(EvaluateBranch(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Records, BranchTest, ::testing::ValuesIn(kBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextChoiceCase {
    const char* name;
    // Counts above three still offer three options, and zero offers none, even where an option
    // would otherwise be.
    int count;
    // The options span x from 48 up to but not including 592. Options 0 and 1 overlap in y, and
    // from y 362 on the later one wins.
    int x, y;
    int32_t expected;  // PendingLine after the click; 0 when nothing was picked
};

// Options lead to lines 10, 11 and 12.
const TextChoiceCase kTextChoiceCases[] = {
    {"OptionZero", 3, 100, 340, 10},
    {"JustAboveTheOverlap", 3, 100, 361, 10},
    {"OverlapTopTakesOptionOne", 3, 100, 362, 11},
    {"OverlapClickAt363TakesOptionOne", 3, 100, 363, 11},
    {"OptionOne", 3, 100, 380, 11},
    {"GapBetweenOptionsOneAndTwo", 3, 100, 390, 0},
    {"OptionTwo", 3, 100, 400, 12},
    {"LeftOfTheOptions", 3, 47, 340, 0},
    {"RightEdgeExcluded", 3, 592, 340, 0},
    {"CountTwoOffersNoThirdOption", 2, 100, 400, 0},
    {"CountTwoOptionOne", 2, 100, 370, 11},
    {"CountZeroOffersNothing", 0, 100, 340, 0},
    {"CountZeroMessageAreaIgnored", 0, 300, 440, 0},
    {"CountFiveOffersAllThree", 5, 100, 400, 12},
};

class TextChoiceTest : public GameTest, public ::testing::WithParamInterface<TextChoiceCase> {};

TEST_P(TextChoiceTest, ClickPicksAnOption) {
    const TextChoiceCase& c = GetParam();
    story.lines = PlainLines(14);
    story.lines[0] = LineFields{.rowCount = 3, .rows = {"yes", "no", "maybe"}, .choice = 0};
    // Kind 0 is a text choice. Twelve target lines follow the count, of which the three options
    // use the first three.
    story.choices = {{0, c.count, 10, 11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Start();
    Frame();
    EXPECT_EQ(TypingRow, -1) << "a choice line is shown whole from its first frame";
    // A pick sets the tick back to 0, while a miss must leave it exactly here.
    const int32_t tick = TypingTick;
    Frame({c.x, c.y, true});
    EXPECT_EQ(PendingLine, c.expected);
    EXPECT_EQ(TypingTick, c.expected ? 0 : tick) << "a choice line does not drive the cadence";
    Frame({c.x, c.y, false});
    EXPECT_EQ(CurrentLine, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Options, TextChoiceTest, ::testing::ValuesIn(kTextChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GridHitCase {
    int count;
    int x, y;
    int32_t cell;
};

// The count decides the layout as well as the number of cells: cell 0 includes y 128 with four
// cells and y 8 with twelve. Cells are 96 pixels wide and high with gaps between them, so with six
// cells x 303 is still in cell 5 and x 304 is in none. Counts below 1 or above 12 have no cells.
const GridHitCase kGridHitCases[] = {
    {6, 300, 250, 5},  {6, 208, 192, 5}, {6, 303, 287, 5},  {6, 304, 250, -1},
    {6, 300, 288, -1}, {6, 207, 192, -1}, {6, 100, 100, 0}, {6, 470, 100, 3},
    {4, 80, 128, 0},   {4, 175, 223, 0},  {4, 500, 200, 3}, {4, 80, 224, -1},
    {1, 208, 128, -1}, {1, 100, 150, 0},  {8, 470, 200, 7}, {12, 80, 8, 0},
    {12, 470, 220, 11}, {12, 100, 105, -1}, {13, 80, 8, -1}, {13, 100, 150, -1},
    {0, 100, 150, -1}, {-1, 100, 150, -1},
};

class GridHitTest : public GameTest, public ::testing::WithParamInterface<GridHitCase> {};

TEST_P(GridHitTest, HitGridCell) {
    const GridHitCase& c = GetParam();
    player.Frame(c.x, c.y);
    // HitGridCell reads the mouse from InputState, so the position must have arrived there first.
    ASSERT_EQ(InputState.MouseX, c.x);
    EXPECT_EQ(HitGridCell(c.count), c.cell) << "count " << c.count << " at " << c.x << "," << c.y;
}

// These cases have no names, which is why the failure message gives the count and position.
INSTANTIATE_TEST_SUITE_P(Cells, GridHitTest, ::testing::ValuesIn(kGridHitCases));

struct GridChoiceCase {
    const char* name;
    int kind, count;
    std::vector<int> owned;  // items held
    int x, y;
    int32_t expected;  // PendingLine after the click
    // Tells apart two results that both leave PendingLine at 0: 1 when an item not held begins the
    // line again, 0 when the click hit no cell.
    int32_t entryPending;
};

// Cell k leads to line 20 + k. Cell 5 of six is [208, 304) x [192, 288).
const GridChoiceCase kGridChoiceCases[] = {
    {"CharacterAnyCell", 1, 4, {}, 350, 150, 22, 1},
    {"ItemHeld", 2, 6, {5}, 300, 250, 25, 1},
    {"KindFiveIsAnItemChoice", 5, 6, {5}, 300, 250, 25, 1},
    // Not held: the line stays, but is begun again.
    {"ItemNotHeldKeepsTheLine", 2, 6, {4}, 300, 250, 0, 1},
    {"OutsideEveryCell", 1, 6, {}, 190, 250, 0, 0},
    {"ThirteenCellsReactToNothing", 1, 13, {}, 100, 50, 0, 0},
    {"MessageAreaIgnored", 1, 4, {}, 300, 440, 0, 0},
};

class GridChoiceTest : public GameTest, public ::testing::WithParamInterface<GridChoiceCase> {};

TEST_P(GridChoiceTest, ClickPicksACell) {
    const GridChoiceCase& c = GetParam();
    story.lines = PlainLines(40);
    story.lines[0].choice = 0;
    std::vector<int> choice = {c.kind, c.count};
    // The record has room for twelve targets, so a count of 13 goes past them. A click at 300, 250
    // among six cells hits cell 5 and gives 20 + 5 = 25.
    for (int k = 0; k < 12; ++k) choice.push_back(20 + k);
    story.choices = {choice};
    Start();
    Frame();
    for (int item : c.owned) ItemTable[item].owned = 1;
    Frame({c.x, c.y, true});
    EXPECT_EQ(PendingLine, c.expected);
    EXPECT_EQ(LineEntryPending, c.entryPending);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridChoiceTest, ::testing::ValuesIn(kGridChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entering the line again runs its entry effects again: here its flag set,
// which the test has undone in between.
TEST_F(GameTest, ItemChoiceOnItemNotHeldEntersTheLineAgain) {
    story.lines = PlainLines(30);
    story.lines[0].choice = 0;
    story.lines[0].flagSet = 0;
    story.choices = {{2, 6, 20, 21, 22, 23, 24, 25, 0, 0, 0, 0, 0, 0}};
    story.flagSets = {{2, 7}};
    Start();
    Frame();
    ASSERT_EQ(StoryFlags[2], 7);
    StoryFlags[2] = 0;
    Frame({300, 250, true});
    // The click only marks the entry as pending; this frame carries it out.
    Frame({300, 250, false});
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(StoryFlags[2], 7) << "the line's entry ran again";
    EXPECT_EQ(LineEntryPending, 0);
}

TEST_F(GameTest, ChoiceOfNegativeKindIsLeftLikeAPlainLine) {
    story.lines = PlainLines(5);
    story.lines[0].choice = 0;
    story.choices = {{-1, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Start();
    Frame();
    EXPECT_EQ(TypingRow, -1) << "its rows show whole";
    Click(300, 440);
    EXPECT_EQ(CurrentLine, 1);
}

TEST_F(GameTest, MusicFollowsTheLines) {
    story.lines = PlainLines(5);
    const int bgm[] = {2, 2, -1, 4};
    for (int i = 0; i < 4; ++i) story.lines[i].bgm = bgm[i];
    Start();
    EXPECT_EQ(CurrentBgm, -1);
    Frame();
    EXPECT_EQ(CurrentBgm, 2);
    for (int i = 1; i < 4; ++i) {
        Advance();
        ASSERT_EQ(CurrentLine, i);
        EXPECT_EQ(CurrentBgm, bgm[i]) << "on line " << i;
    }
}

// Only an item not held becomes held; any other value it has stays.
TEST_F(GameTest, GainedItemAndFlagSetOnEntry) {
    story.lines = PlainLines(4);
    story.lines[1].gainItem = 7;
    story.lines[1].flagSet = 1;
    story.lines[2].gainItem = 3;
    story.flagSets = {{0, 0}, {3, -7}};
    Start();
    Frame();
    ItemTable[3].owned = 2;
    EXPECT_EQ(ItemTable[7].owned, 0);
    Advance();
    EXPECT_EQ(ItemTable[7].owned, 1);
    EXPECT_EQ(StoryFlags[3], -7);
    Advance();
    EXPECT_EQ(ItemTable[3].owned, 2);
}

struct EndCase {
    const char* name;
    int nextLine;
};
// 65535 and the numbers beyond it end the story instead of naming a line.
const EndCase kEndCases[] = {{"At65535", 65535}, {"Beyond", 70000}};

class StoryEndTest : public GameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(StoryEndTest, LeavingToTheEndAsksForTheTitleInThatUpdate) {
    story.lines = {LineFields{.rows = {"the end"}, .nextLine = GetParam().nextLine}};
    Start();
    // A click during typing would only show the text. The 7 bytes take four steps and one more to
    // finish, a step every second frame, so typing ends at frame 9.
    Frames(20);
    ASSERT_EQ(TypingRow, -1);
    Frame({300, 400, true});
    ASSERT_EQ(Requested(), SceneId::Title);
    // The title is only requested here. The scene manager switches at the start of the next frame,
    // so the game scene is still current.
    EXPECT_TRUE(dynamic_cast<const S_Game*>(player.scenes->CurrentScene())) << "switched in that frame";
    EXPECT_EQ(CurrentLine, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, StoryEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ChoiceTargetAtTheEndAsksForTheTitle) {
    story.lines = PlainLines(2);
    story.lines[0].choice = 0;
    // Only cell 3 leads to the end, so the request also proves which cell was hit.
    story.choices = {{1, 4, 1, 1, 1, 65535, 0, 0, 0, 0, 0, 0, 0, 0}};
    Start();
    Frame();
    Frame({500, 150, true});  // cell 3
    EXPECT_EQ(Requested(), SceneId::Title);
}

// The line is left and the backlog opens; the new line is entered behind it.
TEST_F(GameTest, WheelAndMessageClickInOneFrame) {
    story.lines = PlainLines(3);
    Start();
    Frames(20);
    ASSERT_EQ(TypingRow, -1);
    // The last value is the wheel, which opens the backlog in the same frame as the click leaves
    // the line.
    Frame({300, 400, true, false, -1});
    EXPECT_EQ(PendingLine, 1);
    EXPECT_EQ(GameMode, BacklogMode);
    // An open backlog must not hold up the pending entry.
    Frame({300, 400});
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(LineEntryPending, 0);
    EXPECT_EQ(GameMode, BacklogMode);
}

}  // namespace

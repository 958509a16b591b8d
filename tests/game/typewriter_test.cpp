// The typewriter: two bytes every second frame, a step of its own to finish
// a row, at most 126 bytes of a row, and the clicks that cut it short.
#include <string>

#include "game/game_state.h"
#include "tests/game/game_fixture.h"

namespace {

struct TypingCase {
    const char* name;
    int rowCount;
    std::string rows[3];
    int framesToFinish;  // Updates until TypingRow is -1
    std::string typed[3];
};

const std::string kTen = "ABCDEFGHIJKLMNOPQRST";  // 10 double-byte-sized steps
const std::string k127(127, 'x');

// A step every second frame, starting with the first: n steps end at Update
// 2n - 1. A row of b bytes takes ceil(b / 2) steps and one more to finish.
const TypingCase kTypingCases[] = {
    {"TwoRowsOfTenCharacters", 2, {kTen, kTen, ""}, 43, {kTen, kTen, ""}},
    {"RowZeroTypedWithRowCountZero", 0, {"abcd", "efgh", ""}, 5, {"abcd", "", ""}},
    {"OddLengthRow", 1, {"abc", "", ""}, 5, {"abc", "", ""}},
    {"LongRowStopsAt126Bytes", 1, {k127, "", ""}, 127, {std::string(126, 'x'), "", ""}},
    {"EmptyRowStillCostsAStep", 2, {"", "ab", ""}, 5, {"", "ab", ""}},
    {"ThirdRowUnusedWhenRowCountTwo", 2, {"ab", "cd", "ef"}, 7, {"ab", "cd", ""}},
};

class TypewriterTest : public GameTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypewriterTest, RevealsRowsAtItsCadence) {
    const TypingCase& c = GetParam();
    LineFields line;
    line.rowCount = c.rowCount;
    for (int r = 0; r < 3; ++r) line.rows[r] = c.rows[r];
    line.nextLine = 65535;
    story.lines = {line};
    Start();

    Frames(c.framesToFinish - 1);
    EXPECT_NE(TypingRow, -1) << "still typing after " << c.framesToFinish - 1 << " frames";
    Frame();
    EXPECT_EQ(TypingRow, -1) << "the whole text shows after " << c.framesToFinish << " frames";
    for (int r = 0; r < 3; ++r) EXPECT_EQ(std::string(TypedRows[r]), c.typed[r]) << "row " << r;
    EXPECT_EQ(CurrentLine, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, TypewriterTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypewriterTest, StepsOnEveryOtherFrameOnly) {
    story.lines = {LineFields{.rowCount = 1, .rows = {"abcdef"}}};
    Start();
    const int expectedBytes[] = {2, 2, 4, 4, 6, 6, 0};
    for (int f = 0; f < 7; ++f) {
        Frame();
        EXPECT_EQ(TypedBytes, expectedBytes[f]) << "after frame " << f + 1;
        EXPECT_EQ(TypingTick, f + 1);
    }
    EXPECT_EQ(TypingRow, -1);
}

// Each case: the frames (1-based) in which the left button goes down in the
// message area, and what stands after the last of them.
struct ClickCase {
    const char* name;
    std::vector<int> pressFrames;
    int framesRun;
    int32_t typingRow;
    int32_t currentLine;
    int32_t pendingLine;
};

// The line: one row "ab" (one step, and a step to finish at frame 3).
const ClickCase kClickCases[] = {
    {"ClickWhileTypingShowsTheText", {2}, 2, -1, 0, 0},
    {"SecondClickLeaves", {2, 4}, 4, 0, 0, 1},
    {"LeftLineIsCurrentNextFrame", {2, 4}, 5, 0, 1, 1},
    // Row 0 finishes in frame 3, but the frame began with it typing.
    {"ClickAsTheLastRowFinishesOnlyShows", {3}, 3, -1, 0, 0},
    {"ClickAfterTheTextShowsLeaves", {4}, 4, 0, 0, 1},
    // Held down from frame 2 to 5: only frame 2 is a click.
    {"HeldButtonIsOneClick", {2, 3, 4, 5}, 5, -1, 0, 0},
};

class MessageClickTest : public GameTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MessageClickTest, ShowsThenLeaves) {
    const ClickCase& c = GetParam();
    story.lines = {LineFields{.rows = {"ab"}}, LineFields{.rows = {"next"}}, LineFields{}};
    Start();
    for (int f = 1; f <= c.framesRun; ++f) {
        bool down = false;
        for (int p : c.pressFrames) down = down || p == f;
        Frame({300, 400, down});
    }
    EXPECT_EQ(TypingRow, c.typingRow);
    EXPECT_EQ(CurrentLine, c.currentLine);
    EXPECT_EQ(PendingLine, c.pendingLine);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MessageClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel stops the cadence counter where it stood: on an even value the
// typewriter then steps every frame behind the panel, on an odd one never.
struct BehindPanelCase {
    const char* name;
    int openAtFrame;
    int bytesAfterFourPanelFrames;
};
const BehindPanelCase kBehindPanelCases[] = {
    {"OddTickStandsStill", 1, 2},
    {"EvenTickStepsEveryFrame", 2, 10},
};

class BehindPanelTest : public GameTest, public ::testing::WithParamInterface<BehindPanelCase> {};

TEST_P(BehindPanelTest, TypewriterRunsBehindTheItemList) {
    const BehindPanelCase& c = GetParam();
    story.lines = {LineFields{.rows = {std::string(40, 'z')}}};
    Start();
    for (int f = 1; f < c.openAtFrame; ++f) Frame();
    Frame({350, 460, true});  // the item button
    ASSERT_EQ(GameMode, ItemListMode);
    Frames(4, {350, 460});
    EXPECT_EQ(TypedBytes, c.bytesAfterFourPanelFrames);
}

INSTANTIATE_TEST_SUITE_P(Cadence, BehindPanelTest, ::testing::ValuesIn(kBehindPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

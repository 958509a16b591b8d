// The build checks on the demo story as the game reads it: the files in the
// game folder, read back through the game's own loaders, must pass every
// check of the compiler and use every feature the engine has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"
#include "platform/field_file.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_folder.h"
#include "tools/storyc/story_names.h"

namespace {

struct StoryFileLayout {
    const char* path;
    int columns;
    int capacity;
};

constexpr StoryFileLayout Files[] = {
    {"resource/text/lines_test.dat", 20, 512},
    {"resource/text/choice_test.dat", 14, 128},
    {"resource/text/branch_test.dat", 9, 128},
    {"resource/text/flagset_test.dat", 2, 64},
    {"resource/text/items_test.dat", 3, 256},
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records the reader completes: the number of end-of-record steps it runs.
int completedRecords = 0;
int CountRecords(const StoryFileLayout& file) {
    completedRecords = 0;
    ReadStoryFile(file.path, file.columns, file.capacity,
                  [](int, int, const char*, int) {}, [](int) { ++completedRecords; });
    return completedRecords;
}

// The tables as the game scene's start fills them, with the number of
// records each file holds.
class DemoStory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The checks name the cast and its frames as the compiler knew them.
        storyc::FolderTables tables;
        storyc::Diagnostics diagnostics;
        ASSERT_TRUE(storyc::ReadFolderTables(KELM_STORY_DIR, KELM_BUILTIN_STORY_DIR, &tables, &diagnostics));
        storyc::UseFolderNames(tables);
        ASSERT_EQ(LoadLineTable(), 0) << "run in the game folder, after the build";
        ASSERT_EQ(LoadChoiceTable(), 0);
        ASSERT_EQ(LoadBranchTable(), 0);
        ASSERT_EQ(LoadFlagSetTable(), 0);
        ASSERT_EQ(LoadItemTable(nullptr), 0);
        for (int k = 0; k < 5; ++k) counts[k] = CountRecords(Files[k]);
    }

    static storyc::StoryView View() {
        return {LineTable, counts[0], ChoiceTable, counts[1], BranchTable, counts[2],
                FlagSetTable, counts[3], ItemTable, counts[4]};
    }

    static int counts[5];
};

int DemoStory::counts[5];

TEST_F(DemoStory, EveryFileHasExactlyItsColumnsOnEveryLine) {
    for (const StoryFileLayout& file : Files) {
        const std::string bytes = ReadBytes(file.path);
        ASSERT_FALSE(bytes.empty()) << file.path;
        for (const std::string& fault : storyc::CheckFileLayout(bytes, file.columns, file.capacity)) {
            ADD_FAILURE() << file.path << ": " << fault;
        }
        // One record a line: what the reader completes is what the file shows.
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
        EXPECT_EQ(CountRecords(file), lines) << file.path;
    }
}

TEST_F(DemoStory, PassesEveryBuildCheck) {
    storyc::RouteSummary routes;
    for (const storyc::Finding& f : storyc::CheckStory(View(), &routes)) {
        ADD_FAILURE() << storyc::Describe(f);
    }
    EXPECT_GE(counts[0], 80);
    EXPECT_EQ(routes.linesReached, counts[0]);
    // A good ending, a bad ending and at least one more.
    EXPECT_GE(routes.endingLines.size(), 3u);
}

// A writer may reshape the story freely; these are the things it must keep
// showing, because each is a path through the engine that only the story
// exercises in a real play.
TEST_F(DemoStory, UsesEveryFeatureOfTheEngine) {
    std::set<int> sides, backgrounds, tracks, effects, items, rowCounts, choiceShapes;
    std::set<int> expressions[storyc::kLastStageCharacter + 1];
    bool hiddenStage = false;
    for (int i = 0; i < counts[0]; ++i) {
        const LineRecord& l = LineTable[i];
        sides.insert(l.speakerSide);
        backgrounds.insert(l.background);
        tracks.insert(l.bgm);
        effects.insert(l.soundEffect);
        items.insert(l.gainItem);
        hiddenStage = hiddenStage || l.stageShown <= 0;
        if (l.choice < 0) rowCounts.insert(l.rowCount);
        if (l.leftCharacter >= 0) expressions[l.leftCharacter].insert(l.leftExpression);
        if (l.rightCharacter >= 0) expressions[l.rightCharacter].insert(l.rightExpression);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(backgrounds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(tracks, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(effects, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(items, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(rowCounts, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(hiddenStage);
    for (int c = storyc::kFirstStageCharacter; c <= storyc::kLastStageCharacter; ++c) {
        // 朧's sheet has a single frame; everyone else shows several moods.
        const size_t wanted = storyc::SpriteFrameCount(c) == 1 ? 1 : 3;
        EXPECT_GE(expressions[c].size(), wanted) << storyc::StageCharacterId(c);
    }

    for (int i = 0; i < counts[1]; ++i) {
        choiceShapes.insert(ChoiceTable[i].kind * 100 + ChoiceTable[i].count);
    }
    EXPECT_TRUE(choiceShapes.count(TextChoice * 100 + 2)) << "a text choice of two";
    EXPECT_TRUE(choiceShapes.count(TextChoice * 100 + 3)) << "a text choice of three";
    EXPECT_TRUE(choiceShapes.count(CharacterChoice * 100 + 4)) << "a choice of four faces";
    bool itemChoice = false;
    for (int shape : choiceShapes) itemChoice = itemChoice || shape / 100 >= ItemChoice;
    EXPECT_TRUE(itemChoice) << "an item choice";

    std::set<int> branchKinds;
    bool twoTests = false;
    for (int i = 0; i < counts[2]; ++i) {
        const BranchRecord& b = BranchTable[i];
        branchKinds.insert(b.kind);
        int used = 0;
        for (int32_t t : b.testIndex) used += t != -1;
        twoTests = twoTests || used >= 2;
    }
    EXPECT_EQ(branchKinds, (std::set<int>{0, 1}));
    EXPECT_TRUE(twoTests) << "a branch with two tests";
    EXPECT_GE(counts[3], 1) << "a flag set";

    EXPECT_EQ(counts[4], ItemCount);
    for (int k = 0; k < counts[4]; ++k) {
        EXPECT_NE(ItemTable[k].name[0], '\0') << "item " << k;
        EXPECT_NE(ItemTable[k].description1[0], '\0') << "item " << k;
        EXPECT_NE(ItemTable[k].description2[0], '\0') << "item " << k;
    }
}

// The files in the game folder are what the compiler makes of the story
// folder now, byte for byte: a stale build or a compiler that depends on
// anything but its input would show here.
TEST_F(DemoStory, GameFolderHoldsWhatTheCompilerMakesOfTheSource) {
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / ("kelm-storyc-" + std::to_string(getpid()));
    const fs::path messages = out.string() + ".txt";
    const std::string command = std::string("\"") + KELM_STORYC + "\" --font resource/azuki.dft \"" +
                                KELM_STORY_DIR + "\" \"" + out.string() + "\" > /dev/null 2> \"" +
                                messages.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Not even a warning: a warning in the demo is a fault a player would see.
    EXPECT_EQ(ReadBytes(messages.string()), "");
    for (const StoryFileLayout& file : Files) {
        EXPECT_EQ(ReadBytes((out / file.path).string()), ReadBytes(file.path)) << file.path;
    }
    fs::remove_all(out);
    fs::remove(messages);
}

}  // namespace

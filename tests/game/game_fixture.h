// The game scene played through the real frame pass (tests/support), on a
// small story that the test writes into a fresh working folder of its own.
// The platform is started headless there: pictures and sounds that the test
// does not write load as -1, and drawing or playing them does nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/scene_changer.h"
#include "tests/support/headless_game.h"
#include "tests/support/story_folder.h"

// One line of the lines file; the defaults make a plain narration line of
// one row that leads to the next line.
struct LineFields {
    int rowCount = 1;
    std::string rows[3];
    int stageShown = 0, leftCharacter = -1, rightCharacter = -1;
    int leftExpression = 0, rightExpression = 0, speakerSide = 0, background = 0;
    int gainItem = -1, column12 = 0, choice = -1, branch = -1, flagSet = -1;
    int bgm = -1, nextLine = -1, column18 = 0, soundEffect = -1;
};

// The story files of a test, each record a list of its columns.
struct StoryFiles {
    std::vector<LineFields> lines;
    std::vector<std::vector<int>> choices;   // kind, count, 12 targets
    std::vector<std::vector<int>> branches;  // kind, 3 testIndex, 3 testValue, then, else
    std::vector<std::vector<int>> flagSets;  // flagIndex, value
};

// The mouse in one frame: where it is, which buttons are down, the wheel.
struct Mouse {
    int x = 0, y = 0;
    bool left = false, right = false;
    int wheel = 0;
};

// A save is synced to disk; in memory (where there is such a folder) the
// random play's many saves cost nothing. Empty where there is none.
std::string InMemoryWhereThereIsSuch();

// A test's own working folder and the story it writes there.
class StoryFolderTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;  // "<missing>" when absent

    // Writes `story`, and an items file, into the working folder.
    void WriteStory() const;

    StoryFiles story;

private:
    StoryFolder folder_{InMemoryWhereThereIsSuch()};
};

// The game started in that folder; its title is open until Start.
class GameTest : public StoryFolderTest {
protected:
    // Writes the story and asks for the game scene, for a new game or for
    // save slot `slot`, as the title and the load menu do: the next frame
    // starts it (its Initialize, then its first Update).
    void Start(int slot = -1);
    // One frame pass with the mouse as given; the hold counters count on
    // from the previous frame.
    void Frame(const Mouse& m = {});
    void Frames(int n, const Mouse& m = {});
    // A press in one frame and the release in the next.
    void Click(int x, int y);
    // Clicks the message area until the next line is current (at most three
    // clicks), or until the story ends: then the press is the last frame run.
    void Advance();
    // The scene the game has asked for in the frames run, carried out by the
    // next one; SceneId::None while the story goes on.
    SceneId Requested() const { return player.RequestedScene(); }

    HeadlessGame player;
};

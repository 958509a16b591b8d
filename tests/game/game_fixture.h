// Drives the game scene directly, frame by frame, on a small story that the
// test writes into a fresh working folder of its own. The platform is not
// started: pictures and sounds load as -1, and playing them does nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/s_game.h"
#include "scene/scene_changer.h"

// One line of the lines file; the defaults make a plain narration line of
// one row that leads to the next line.
struct LineSpec {
    int rowCount = 1;
    std::string rows[3];
    int stageShown = 0, leftCharacter = -1, rightCharacter = -1;
    int leftExpression = 0, rightExpression = 0, speakerSide = 0, background = 0;
    int gainItem = -1, column12 = 0, choice = -1, branch = -1, flagSet = -1;
    int bgm = -1, nextLine = -1, column18 = 0, soundEffect = -1;
};

// The story files of a test, each record a list of its columns.
struct StoryFiles {
    std::vector<LineSpec> lines;
    std::vector<std::vector<int>> choices;   // kind, count, 12 targets
    std::vector<std::vector<int>> branches;  // kind, 3 testIndex, 3 testValue, then, else
    std::vector<std::vector<int>> flagSets;  // flagIndex, value
};

struct RecordingChanger : ISceneChanger {
    std::vector<SceneId> requests;
    void ChangeScene(SceneId id) override { requests.push_back(id); }
};

// The mouse in one frame: where it is, which buttons are down, the wheel.
struct Mouse {
    int x = 0, y = 0;
    bool left = false, right = false;
    int wheel = 0;
};

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;  // "<missing>" when absent

    // Writes `story`, and an items file, into the working folder.
    void WriteStory() const;
    // Writes the story and starts the scene for a new game or for save slot
    // `slot`.
    void Start(int slot = -1);
    // One Update with the mouse as given; hold counters count on from the
    // previous frame.
    void Frame(const Mouse& m = {});
    void Frames(int n, const Mouse& m = {});
    // A press in one frame and the release in the next.
    void Click(int x, int y);
    // Clicks the message area until the next line is current (at most three
    // clicks), or until the story ends: then the press is the last frame run.
    void Advance();

    StoryFiles story;
    RecordingChanger changer;
    S_Game game{&changer};

private:
    std::string folder_, previous_;
};

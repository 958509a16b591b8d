// The one way the tests step the game: the real start-up and frame loop,
// headless, one frame pass at a time with a scripted mouse, as kelm-play
// does. The game's state is read where it lives (game/game_state.h, the
// story's tables, ...); the scenes through the scene manager.
//
// A start is the program's own: StartUp resets the whole game, starts the
// headless platform and opens the title. The game's files are those of the
// working directory, as for a game started in its own folder (there is no
// search for game data, so a test folder needs no resource/ of its own): a
// test that writes a story of its own writes it there, before the game
// scene starts.
#pragma once

#include "app/shell.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The mouse the following passes see: where it is, the buttons held
    // (platform::MouseLeft | platform::MouseRight), and wheel notches that
    // the next pass takes (away from the user is positive).
    void MoveMouse(int x, int y);
    void HoldButtons(int mask);
    void TurnWheel(int notches);

    // Runs one pass; false once the loop has ended (then nothing more runs).
    bool Frame();
    // The mouse at (x, y) with `buttons` held, then one pass.
    bool Frame(int x, int y, int buttons = 0);
    void Frames(int n);
    // A press in one pass and the release in the next, at (x, y).
    void Click(int x, int y);

    // The scene switch the next pass carries out, SceneId::None for none.
    SceneId RequestedScene() const { return scenes->NextScene(); }

    SceneMgr* scenes = nullptr;
    bool ended = false;
};

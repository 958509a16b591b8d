// The real start-up and frame loop, headless, stepped one frame at a time
// with a scripted mouse.
#pragma once

#include "app/shell.h"
#include "app/scene_factory.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

struct HeadlessGame {
    SceneMgr* scenes = nullptr;
    bool ended = false;

    HeadlessGame() {
        platform::headless::Enable();
        StartUp();
        scenes = new SceneMgr(CreateScene);
        scenes->Initialize();
    }
    ~HeadlessGame() {
        // The game scene keeps some pictures and sounds for the run; their
        // handles die with this platform start.
        DropKeptCatalogue();
        platform::Shutdown();
        delete scenes;
    }
    // Runs one pass with the mouse at (x, y) and `buttons` held; false once
    // the loop has ended.
    bool Frame(int x, int y, int buttons = 0) {
        platform::headless::SetMousePosition(x, y);
        platform::headless::SetMouseButtons(buttons);
        if (!ended && !RunFramePass(*scenes)) ended = true;
        return !ended;
    }
    void Click(int x, int y) {
        Frame(x, y, platform::MouseLeft);
        Frame(x, y, 0);
    }
};

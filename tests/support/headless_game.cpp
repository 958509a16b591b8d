#include "tests/support/headless_game.h"

#include "app/scene_factory.h"
#include "game/s_game.h"
#include "platform/file_access.h"

HeadlessGame::HeadlessGame() {
    platform::headless::Enable();
    // The scripted mouse outlives a platform start; every game begins with
    // it at rest in the corner.
    platform::headless::SetMousePosition(0, 0);
    platform::headless::SetMouseButtons(0);
    platform::GetWheelNotches(true);
    platform::files::SetFolders("", "");
    StartUp();
    scenes = new SceneMgr(CreateScene);
    scenes->Initialize();
}

HeadlessGame::~HeadlessGame() {
    // The game scene keeps some pictures and sounds for the run; their
    // handles die with this platform start.
    DropKeptCatalogue();
    platform::Shutdown();
    delete scenes;
}

void HeadlessGame::MoveMouse(int x, int y) { platform::headless::SetMousePosition(x, y); }

void HeadlessGame::HoldButtons(int mask) { platform::headless::SetMouseButtons(mask); }

void HeadlessGame::TurnWheel(int notches) { platform::headless::AddWheel(notches); }

bool HeadlessGame::Frame() {
    if (!ended && !RunFramePass(*scenes)) ended = true;
    return !ended;
}

bool HeadlessGame::Frame(int x, int y, int buttons) {
    MoveMouse(x, y);
    HoldButtons(buttons);
    return Frame();
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessGame::Click(int x, int y) {
    Frame(x, y, platform::MouseLeft);
    Frame(x, y, 0);
}

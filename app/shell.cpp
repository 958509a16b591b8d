#include "app/shell.h"

#include "app/game_reset.h"
#include "platform/platform.h"
#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "scene/scene_mgr.h"
#include "scene/shared_pictures.h"
#include "story/game_identity.h"

void StartUp() {
    ResetGame();
    // Nothing else is set up: the drawing area is always 640x480, scaled
    // into whatever window there is, with the display's colour depth and
    // Flip's pace; every draw goes to the one back buffer; the default font
    // is the one baked anti-aliased without an outline.
    platform::SetCaption(GameCaption);
    platform::SetWindowed(true);
    // A failed start is not reported: every later operation fails, and the
    // first page flip ends the loop before a frame is shown.
    platform::Start();
    LoadSharedPictures();
    LoadRequestSlot = -1;
}

bool RunFramePass(SceneMgr& scenes) {
    if (platform::Flip() != 0) return false;
    if (platform::PumpMessages() != 0) return false;
    if (platform::ClearScreen() != 0) return false;
    if (UpdateMouseInput() != 0) return false;
    scenes.Update();
    scenes.Draw();
    if (scenes.NextScene() != SceneId::None) platform::SkipNextFrameWait();
    return true;
}

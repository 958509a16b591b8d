#include "app/shell.h"

#include "app/game_reset.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "scene/scene_mgr.h"
#include "scene/shared_pictures.h"
#include "story/game_description.h"

#include <string>

bool StartUp() {
    ResetGame();
    // Nothing else is set up before the start: the drawing area is always
    // 640x480, scaled into whatever window there is, with the display's
    // colour depth and Flip's pace; every draw goes to the one back buffer;
    // the default font is the one baked anti-aliased without an outline.
    platform::SetWindowed(true);
    // A failed start is not reported: every later operation fails, and the
    // first page flip ends the loop before a frame is shown.
    platform::Start();
    // Read once the platform is up, as every file of the game is (a platform
    // shut down reads nothing); the caption reaches the window before its
    // first frame.
    std::string error;
    if (LoadGameDescription(&error) != 0) {
        platform::ShowStartError(error.c_str());
        platform::Shutdown();
        return false;
    }
    platform::SetCaption(Description.caption);
    // After the start, so that a save that could not be carried over is
    // said in the window.
    platform::KeepUserFilesApart(Description.caption, SaveFileName);
    LoadSharedPictures();
    LoadRequestSlot = -1;
    return true;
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

// Kelm: takes no options and plays from the data in its working directory.
#include "app/shell.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

int main() {
    StartUp();
    SceneMgr scenes;
    scenes.Initialize();
    while (RunFramePass(scenes)) {
    }
    platform::Shutdown();
    return 0;
}

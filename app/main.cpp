// Kelm: takes no options. It plays from the data in its working directory,
// else from the data beside it or installed with it.
#include "app/scene_factory.h"
#include "app/shell.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

int main() {
    if (!platform::FindGameData()) return 1;
    if (!StartUp()) return 1;
    SceneMgr scenes(CreateScene);
    scenes.Initialize();
    while (RunFramePass(scenes)) {
    }
    platform::Shutdown();
    return 0;
}

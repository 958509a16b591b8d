#include "game/story_restart.h"

#include <optional>

#include "app/shell.h"
#include "game/game_state.h"
#include "scene/scene_changer.h"

namespace {

std::optional<StoryStart> Requested;

}  // namespace

void RestartStoryAt(ISceneChanger& scenes, const StoryStart& start) {
    Requested = start;
    LoadRequestSlot = -1;
    scenes.ChangeScene(SceneId::Game);
}

void ApplyRequestedStart() {
    if (!Requested) return;
    PendingLine = Requested->line;
    CurrentLine = Requested->line;
    for (int i = 0; i < ItemCount; ++i) ItemTable[i].owned = Requested->owned[i];
    for (int i = 0; i < StoryFlagCount; ++i) StoryFlags[i] = Requested->flags[i];
    Requested.reset();
}

void ResetRequestedStart() { Requested.reset(); }

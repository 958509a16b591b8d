/*
 * Holds a requested start in gRequested across the scene change, so that the next Initialize can
 * lay it over the state it has just loaded.
 */
#include "game/story_restart.h"

#include <optional>

#include "game/game_state.h"
#include "scene/s_load.h"
#include "scene/scene_changer.h"

namespace {

std::optional<StoryStart> gRequested;

}  // namespace

void RestartStoryAt(ISceneChanger& scenes, const StoryStart& start) {
    gRequested = start;
    LoadRequestSlot = -1;
    scenes.ChangeScene(SceneId::Game);
}

void ApplyRequestedStart() {
    if (!gRequested) return;
    PendingLine = gRequested->line;
    CurrentLine = gRequested->line;
    // Must come after the items' loader, which sets every owned flag itself.
    for (int i = 0; i < ItemCount; ++i) ItemTable[i].owned = gRequested->owned[i];
    for (int i = 0; i < StoryFlagCount; ++i) StoryFlags[i] = gRequested->flags[i];
    gRequested.reset();
}

void ResetRequestedStart() { gRequested.reset(); }

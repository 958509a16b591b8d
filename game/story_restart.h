// For the live preview, which rewrites the story files while the game runs:
// read the story again and start the game scene at a given line, holding
// what a play that arrived there would hold. The game itself never calls it.
#pragma once

#include <cstdint>

#include "story/catalogue.h"
#include "story/decision_tables.h"

class ISceneChanger;

struct StoryStart {
    int32_t line = 0;
    int32_t owned[ItemCount] = {};
    int32_t flags[StoryFlagCount] = {};
};

// Asks for the game scene anew: its Finalize releases what the old scene
// loaded, its Initialize reads every story file again and then starts at
// `start` instead of line 0. The line's own stage and music follow from its
// entry in the next Update, as for any line.
void RestartStoryAt(ISceneChanger& scenes, const StoryStart& start);

// Called by the game scene's Initialize once the story is read: applies a
// requested start, if any, and forgets it.
void ApplyRequestedStart();

// Forgets a requested start that no game start has applied yet.
void ResetRequestedStart();

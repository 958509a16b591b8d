// The panels laid over the story: the item list, the load and save panels
// and the backlog. Each is a mode of the game scene, closed by the button
// that opened it (the backlog by any click); the typewriter runs on behind.
#pragma once

#include <cstdint>

void UpdateItemList(int32_t& newMode);
void UpdateLoadPanel(int32_t& newMode);
void UpdateSavePanel(int32_t& newMode);
void UpdateBacklog(int32_t& newMode);

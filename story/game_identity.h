// What the window calls the game: the story folder's game.txt, made into
// the program by the build.
#pragma once

#include "kelm_story_tables.h"

// Shift-JIS, as the platform's caption takes it.
inline constexpr const char* GameCaption = KELM_GAME_CAPTION;

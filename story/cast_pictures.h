// The cast's pictures and the grid each sprite sheet is cut into: the one
// list that the game's character table and the check of an author's game
// folder both read, generated from the story folder's cast.txt.
#pragma once

#include "story/catalogue.h"

#include "kelm_story_tables.h"

inline constexpr int CastFrameWidth = 396;
inline constexpr int CastFrameHeight = 600;

// Entries 0 to 3 appear only as faces in a character choice; 4 to 10 stand
// on the stage and have a sprite sheet instead (frameCount 0 marks a face).
struct CastPicture {
    const char* name;  // Shift-JIS
    const char* picture;
    int frameCount;
    int perRow;
    int rows;
};

// From the story folder's cast.txt, by the build. An entry the folder does
// not fill has no picture and is not loaded.
inline constexpr CastPicture CastPictures[CharacterCount] = {KELM_CAST_PICTURES};

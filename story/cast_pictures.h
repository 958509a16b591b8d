// The cast's pictures and the grid each sprite sheet is cut into: the one
// list that the game's character table and the check of an author's game
// folder both read.
#pragma once

#include "story/catalogue.h"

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

inline constexpr CastPicture CastPictures[CharacterCount] = {
    // Each face bears the name of the one it shows on stage.
    {"\x88\xA9", "resource/img/character/ako_f.png", 0, 0, 0},     // 茜
    {"\x8B\xF3", "resource/img/character/bko_f.png", 0, 0, 0},     // 空
    {"\x95\xB6", "resource/img/character/ane_f.png", 0, 0, 0},     // 文
    {"\x8C\xE5", "resource/img/character/joshu_f.png", 0, 0, 0},   // 悟
    {"\x88\xA9", "resource/img/character/ako.png", 17, 6, 3},      // 茜
    {"\x95\xB6", "resource/img/character/onee.png", 17, 6, 3},     // 文
    {"\x95\xB6", "resource/img/character/oneey.png", 5, 5, 1},     // 文, the same person
    {"\x8B\xF3", "resource/img/character/bko.png", 17, 6, 3},      // 空
    {"\x8C\xE5", "resource/img/character/joshu.png", 27, 7, 4},    // 悟
    {"\x8F\x8D", "resource/img/character/cko.png", 12, 4, 3},      // 渚
    // 朧, also the voice from off stage (game/draw_message.cpp)
    {"\x9E\x4F", "resource/img/character/dko.png", 1, 1, 1},
};

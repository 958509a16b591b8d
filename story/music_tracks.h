// The music the game plays and where each track loops, and its sound effects: the one list that the
// game's table, the generator that writes the files and the checks of the
// files all read, so a loop position cannot differ between them.
#pragma once

#include "story/catalogue.h"

#include <cstdint>

struct MusicTrack {
    const char* path;  // Shift-JIS, relative to the game folder
    // Where a looping play resumes; -1 (the chime, which is not music)
    // starts over from the beginning.
    int32_t loopPositionMs;
};

inline constexpr MusicTrack MusicTracks[BgmCount] = {
    {"resource/sound/BGM_y1.ogg", 0},
    // BGM_y2_犯人はお前だ.ogg
    {"resource/sound/BGM_y2_\x94\xC6\x90l\x82\xCD\x82\xA8\x91O\x82\xBE.ogg", 17143},
    {"resource/sound/BGM_y3.ogg", 12000},
    // BGM_y4_推理.ogg
    {"resource/sound/BGM_y4_\x90\x84\x97\x9D.ogg", 0},
    {"resource/sound/BGM_y5.ogg", 25263},
    // 会話1.ogg
    {"resource/sound/\x89\xEF\x98" "b1.ogg", 400},
    // 会話3.ogg
    {"resource/sound/\x89\xEF\x98" "b3.ogg", 750},
    // チャイム音.ogg
    {"resource/sound/\x83`\x83\x83\x83" "C\x83\x80\x89\xB9.ogg", -1},
};

inline constexpr const char* SoundEffectFiles[SoundEffectCount] = {
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OA.ogg",  // タイピングA.ogg
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OB.ogg",  // タイピングB.ogg
};

// The music the game plays and where each track loops, and its sound
// effects: the one list that the game's table and the checks of the files
// read, so a loop position cannot differ between them.
#pragma once

#include "story/catalogue.h"

#include "kelm_story_tables.h"

#include <cstdint>

struct MusicTrack {
    const char* path;  // Shift-JIS, relative to the game folder
    // Where a looping play resumes; -1 (the chime, which is not music)
    // starts over from the beginning.
    int32_t loopPositionMs;
};

// From the story folder's music.txt, by the build. An entry the folder does
// not fill has no file and is not loaded.
inline constexpr MusicTrack MusicTracks[BgmCount] = {KELM_MUSIC_TRACKS};

inline constexpr const char* SoundEffectFiles[SoundEffectCount] = {
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OA.ogg",  // タイピングA.ogg
    "resource/sound/\x83^\x83" "C\x83s\x83\x93\x83OB.ogg",  // タイピングB.ogg
};

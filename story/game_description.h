// What the game folder says of the game it holds: the window's caption, the
// cast's pictures and the grids their sheets are cut into, the moods every
// sheet draws, and the music with its loop positions. kelm-storyc writes it
// (resource/game.dat) from the story folder's game.txt, cast.txt and
// music.txt; the engine reads it once at each start and the media check
// reads the same file, so the program holds nothing of any one game.
#pragma once

#include <cstdint>
#include <string>

#include "story/catalogue.h"

inline constexpr const char* GameDescriptionPath = "resource/game.dat";
inline constexpr int GameDescriptionVersion = 1;

inline constexpr int CastFrameWidth = 396;
inline constexpr int CastFrameHeight = 600;

inline constexpr int CaptionBytes = 128;
inline constexpr int NameBytes = 64;
inline constexpr int PathBytes = 128;

// Entries 0 to 3 appear only as faces in a character choice; 4 to 10 stand
// on the stage and have a sprite sheet instead (frameCount 0 marks a face).
// An entry the description does not fill has an empty picture and is not
// loaded.
struct CastPicture {
    char name[NameBytes];     // the name plate, Shift-JIS
    char picture[PathBytes];  // Shift-JIS, relative to the game folder
    int32_t frameCount;
    int32_t perRow;
    int32_t rows;
};

struct MusicTrack {
    char path[PathBytes];  // Shift-JIS, relative to the game folder
    // Where a looping play resumes; -1 (the chime, which is not music)
    // starts over from the beginning.
    int32_t loopPositionMs;
};

struct GameDescription {
    char caption[CaptionBytes];  // Shift-JIS, as the platform's caption takes it
    CastPicture cast[CharacterCount];
    char expressions[CharacterFrameMax][NameBytes];
    MusicTrack music[BgmCount];
};

extern GameDescription Description;

// Reads the description from the game folder into Description: 0, or -1 with
// one line in *error saying what is wrong with the file (Description is then
// empty). Nothing the file holds is trusted: a count past a table, a grid
// that cannot hold its frames, text that is not Shift-JIS or too long for
// its place, an unknown record or a second copy of one are refused.
int LoadGameDescription(std::string* error);
// The same from any path, for the media check and the tests.
int ReadGameDescription(const char* path, GameDescription* out, std::string* error);

void ResetGameDescription();

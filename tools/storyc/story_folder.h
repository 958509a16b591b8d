// The tables a story folder gives beside its story: the game's identity
// (game.txt), its cast (cast.txt) and its music (music.txt). A file the
// folder lacks is taken from the built-in game's (story/builtin/), so a
// folder of nothing but a story and items.txt is the built-in game with
// another story. The compiler reads them on every run and writes them into
// the game folder as its description: no program is built for one game.
#pragma once

#include <string>
#include <vector>

#include "story/catalogue.h"
#include "tools/storyc/diagnostics.h"

namespace storyc {

// What the game's tables hold at most; a folder needing more stops the build.
constexpr int kMaxFaces = FaceCount;
constexpr int kMaxStageCast = CharacterCount - FaceCount;
constexpr int kMaxTracks = BgmCount;
constexpr int kMaxExpressions = CharacterFrameMax;  // frames a sheet can hold
constexpr int kMaxSpellings = 3;

struct GameIdentity {
    std::string title;
    std::string caption;
    std::string package;
    std::string summary;
    std::string description;  // rows joined by '\n'
};

struct CastEntry {
    std::vector<std::string> names;  // the first is the one messages use
    std::string plate;
    std::string picture;             // file name in resource/img/character/
    int frames = 0;                  // 0 for a face
    int columns = 0;
    int rows = 0;
    SourcePos where;
};

struct MusicEntry {
    std::vector<std::string> names;
    std::string file;  // file name in resource/sound/
    int loopMs = -1;   // -1: starts over from the beginning
    SourcePos where;
};

struct FolderTables {
    GameIdentity identity;
    std::vector<CastEntry> faces;
    std::vector<CastEntry> stage;
    std::vector<std::string> expressions;
    std::vector<MusicEntry> music;
};

// Reads FOLDER's game.txt, cast.txt and music.txt, each from BUILTIN when
// FOLDER has none. A loop given as LOOPSTART is read from the Ogg file of the
// same name in FOLDER/sound/. False, with file:line errors, when a file is
// malformed or asks for more than the game's tables hold.
bool ReadFolderTables(const std::string& folder, const std::string& builtin, FolderTables* tables,
                      Diagnostics* diagnostics);

// The LOOPSTART comment of an Ogg Vorbis file, in milliseconds at the file's
// sample rate, or an explanation in *error.
bool OggLoopStartMs(const std::string& path, int* loopMs, std::string* error);

// The game description the engine reads (resource/game.dat): the caption,
// the cast's pictures and grids, the moods and the music, in Shift-JIS.
// False, with errors at the author's file and line, for a name that has no
// Shift-JIS form, holds a comma or is too long for the game's tables.
bool GameDescriptionBytes(const FolderTables& tables, std::string* bytes, Diagnostics* diagnostics);

// The identity as the packaging reads it (GAME_FOLDER/game.txt): every key,
// a `description:` line a row, UTF-8.
std::string IdentityText(const GameIdentity& identity);

}  // namespace storyc

// The tables a story folder gives the program beside its story: the game's
// identity (game.txt), its cast (cast.txt) and its music (music.txt). A file
// the folder lacks is taken from the built-in game's (story/builtin/), so a
// folder of nothing but a story and items.txt is the built-in game with
// another story. The build turns the tables into a header the game and the
// compiler are built with: the tables stay built into the program.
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

// The header the program is built with: the folder's tables, plus the loop
// positions of the built-in music, which the generated pieces are composed for.
// False (with an error) when a name has no Shift-JIS form.
bool FolderTablesHeader(const FolderTables& tables, const FolderTables& builtin, std::string* header,
                        Diagnostics* diagnostics);

// A digest of the names and frame counts the compiler is built with, which
// the header ends with (KELM_COMPILER_NAMES_DIGEST): a compiler built for one
// folder's cast and music can tell that another folder has its own.
std::string CompilerNamesDigest(const std::string& header);

// Whether the compiler this program was built with (its header's digest
// `builtDigest`) knows FOLDER's cast and music. False with one error naming
// the folder and what to do when it does not; true, and nothing said, when
// the tables cannot be read here (that is the build's to report).
bool CompilerKnowsFolder(const std::string& folder, const std::string& builtin, const std::string& builtDigest,
                         Diagnostics* diagnostics);

// The identity for the packaging scripts: `set(KELM_...)` lines for CMake and
// `name='value'` lines for a shell.
std::string IdentityCMake(const GameIdentity& identity);
std::string IdentityShell(const GameIdentity& identity);

}  // namespace storyc

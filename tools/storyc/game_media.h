// Everything of a game folder beside its story files: the description the
// engine reads, the identity the packaging reads, and the pictures, sounds
// and fonts the game loads, each the story folder's own (art/, laid out as
// resource/img/, and sound/, as resource/sound/) or else the built-in one.
#pragma once

#include <string>

#include "tools/storyc/diagnostics.h"
#include "tools/storyc/story_folder.h"

namespace storyc {

// The folder of what the build makes for every game (fonts, pictures, music,
// and the built-in game.txt, cast.txt and music.txt): `explicitFolder` when
// given, else the kit's share/builtin beside this program's folder, else the
// one of the build this compiler came from.
std::string BuiltinFolder(const std::string& explicitFolder);

// One picture on its way into the game folder. A sprite sheet carries its
// grid (frames 0 for any other picture); its frames are the design's 396x600.
struct PictureToPlace {
    std::string source;    // a file of the story folder or the built-in folder
    std::string gamePath;  // relative to the game folder, UTF-8
    int frames = 0;
    int columns = 0;
    int rows = 0;
};

// Every picture of a game folder goes through here and nowhere else. A sheet
// goes in cut into its frames (tools/sheets), which the game decodes one at
// a time; a sheet that cannot be cut goes in whole, for the game and the
// media check to name. A file, or a sheet's frames, already in place from
// the same source (same size or grid, same time) is left alone.
bool PlacePicture(const PictureToPlace& picture, const std::string& gameFolder, std::string* error);
bool PlaceSound(const std::string& source, const std::string& gamePath, const std::string& gameFolder,
                std::string* error);
// Any other file (the fonts and their licence).
bool PlaceFile(const std::string& source, const std::string& gamePath, const std::string& gameFolder,
               std::string* error);

// Writes the description, the identity, and the pictures, sounds and fonts
// of `tables` (read from `storyFolder`) into `gameFolder`. A picture or
// sound the game needs that neither folder has is an error at the line
// that names it. When the story folder has a game.txt of its own (an
// author's game, not the demo), each kind of the demo's media it still uses
// (the title picture, the title music, the item pictures, the buttons) gets
// one warning. *changed (when given) says whether any file was written.
bool WriteGameFolder(const std::string& storyFolder, const std::string& builtinFolder, const FolderTables& tables,
                     const std::string& gameFolder, Diagnostics* diagnostics, bool* changed = nullptr);

}  // namespace storyc

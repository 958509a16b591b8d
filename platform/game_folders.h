// Where the game's data is, wherever the program was started from.
#pragma once

#include <string>
#include <vector>

namespace platform::files {

struct GameFolders {
    bool found = false;
    std::string data;  // read from; empty for the working directory
    std::string user;  // written to (and read first); empty likewise
    std::vector<std::string> searched;  // every folder looked in, in order
};

// A folder holds the game's data when it has a `resource/` folder. The
// working directory is asked first (files then stay relative, exactly as
// when the game is started in its folder), then the program's own folder
// (a portable copy or the build folder: saves go beside the data), then
// each installed data folder (saves go to the user's data folder).
GameFolders LocateGameData(const std::string& workingFolder, const std::string& programFolder,
                           const std::vector<std::string>& installedFolders,
                           const std::string& userDataFolder);

// The name an installed game goes by: its program's file name, without
// ".exe", or kelm for Kelm's own programs (kelm, kelm-play, ...). A packed
// game's program is renamed after its package, and so finds its own data
// and keeps its own saves beside other games.
std::string GameNameOf(const std::string& programPath);

// The installed data folders the program NAME in PROGRAM_FOLDER looks in,
// given the folder the build was configured with, relative to the program
// (`fromProgram`) and absolute (`configured`); none when both are empty (a
// system without installed games). kelm looks in those; a program renamed
// after its package is a packed game, whose data lies where its package puts
// it: ../share/games/NAME from the program.
std::vector<std::string> InstalledFolders(const std::string& programFolder, const std::string& name,
                                          const std::string& fromProgram, const std::string& configured);

// This machine's candidates: the working directory, the folder of the
// running program, the data folder an install puts beside it and the one
// the build was configured for, and $XDG_DATA_HOME/NAME (or
// ~/.local/share/NAME), NAME being the program's (kelm for the demo).
GameFolders LocateGameDataHere();

// "kelm: no game data (resource/) in A, B or C", the folders as the system
// shows them, and on a system where players get the game in a zip what to do.
std::string NoDataMessage(const GameFolders& folders);

// The name of the folder a game's own files are kept in, apart from the
// game (under %APPDATA% on Windows): the game's name (UTF-8) where every
// system can take it as a folder's name, else "Kelm". Characters that no
// Windows name may hold become '_', spaces and dots at the ends go, and a
// name the system keeps for a device (CON, NUL, COM1, ...) is not taken.
std::string UserFolderName(const std::string& gameName);

}  // namespace platform::files

// Where the game's data is, and a word to a player who started the game
// where there is none: stderr, and a message box when a display is there to
// show it.
#include <cstdio>
#include <string>

#include "platform/file_access.h"
#include "platform/game_folders.h"
#include "platform/headless.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "platform/sdl/internal.h"

namespace platform {

bool FindGameData() {
    const files::GameFolders folders = files::LocateGameDataHere();
    if (folders.found) {
        files::SetFolders(folders.data, folders.user);
        return true;
    }
    ShowStartError(files::NoDataMessage(folders).c_str());
    return false;
}

void ShowStartError(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    // Started from a menu or a file manager, nobody sees stderr.
    // Titled after the game the program plays: a packed game's program
    // bears its package's name, and Kelm's own is kelm.
    if (!headless::IsEnabled() && os::HasDesktop()) {
        const std::string game = files::GameNameOf(os::ProgramPath());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, game == "kelm" ? "Kelm" : game.c_str(), message, nullptr);
    }
}

void KeepUserFilesApart(const char* sjisGameName, const char* sjisCarried) {
    const std::string apart = os::UsersProgramFilesFolder();
    if (apart.empty() || sjisGameName == nullptr || sjisCarried == nullptr) return;
    files::MoveUserFolder(apart + "/" + files::UserFolderName(SjisToUtf8(sjisGameName)), PathFromSjis(sjisCarried));
}

}  // namespace platform

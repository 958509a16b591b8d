#include "platform/game_folders.h"

#include <cctype>
#include <string_view>
#include <filesystem>

#include "platform/os.h"

#ifndef KELM_DATA_FROM_PROGRAM
#define KELM_DATA_FROM_PROGRAM "../share/kelm"
#endif
#ifndef KELM_INSTALLED_DATA
#define KELM_INSTALLED_DATA "/usr/local/share/kelm"
#endif

namespace platform::files {
namespace {

bool HoldsData(const std::string& folder) {
    const std::string resource = (folder.empty() ? std::string(".") : folder) + "/resource";
    return os::LookAt(resource).kind == os::FileKind::Folder;
}

// The game names files in UTF-8 with forward slashes on every system. The
// standard library's narrow strings are the local code page on Windows, and
// its native separator there is the backslash: paths cross over in UTF-8 and
// come back in the generic form, so a folder named twice reads the same.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// The folder with its "..", links and doubled slashes resolved, so the
// message names it plainly (as far as it exists).
std::string Plain(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path plain = std::filesystem::weakly_canonical(PathOf(folder), error);
    return error ? folder : Utf8Of(plain);
}

std::string ProgramFolder() {
    const std::string program = os::ProgramPath();
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::string GameNameOf(const std::string& programPath) {
    const size_t slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    // Kelm's own programs (kelm, and its tools kelm-play, kelm-preview, ...)
    // play the game the build was made for, as does a program whose path
    // cannot be read; kelm-pack keeps the kelm- names out of packages.
    if (name.empty() || name == "kelm" || name.rfind("kelm-", 0) == 0) return "kelm";
    return name;
}

std::vector<std::string> InstalledFolders(const std::string& programFolder, const std::string& name,
                                          const std::string& fromProgram, const std::string& configured) {
    std::vector<std::string> folders;
    if (fromProgram.empty() && configured.empty()) return folders;
    if (name != "kelm") {
        if (!programFolder.empty()) folders.push_back(Plain(programFolder + "/../share/games/" + name));
        return folders;
    }
    if (!programFolder.empty() && !fromProgram.empty()) folders.push_back(Plain(programFolder + "/" + fromProgram));
    if (!configured.empty()) folders.push_back(configured);
    return folders;
}

GameFolders LocateGameData(const std::string& workingFolder, const std::string& programFolder,
                           const std::vector<std::string>& installedFolders,
                           const std::string& userDataFolder) {
    GameFolders g;
    auto look = [&](const std::string& folder) {
        for (const std::string& seen : g.searched)
            if (seen == folder) return false;
        g.searched.push_back(folder);
        return HoldsData(folder);
    };
    if (look(workingFolder)) {
        g.found = true;  // relative paths stay relative: the game as always
    } else if (!programFolder.empty() && look(programFolder)) {
        g.found = true;
        g.data = g.user = programFolder;
    } else {
        for (const std::string& folder : installedFolders) {
            if (folder.empty() || !look(folder)) continue;
            g.found = !userDataFolder.empty();
            g.data = folder;
            g.user = userDataFolder;
            break;
        }
    }
    return g;
}

GameFolders LocateGameDataHere() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const std::string working = error ? std::string(".") : Utf8Of(cwd);
    const std::string program = ProgramFolder();
    const std::string name = GameNameOf(os::ProgramPath());
    // A system without installed games (Windows: the game is its folder)
    // is built with both left empty.
    const std::vector<std::string> installed =
        InstalledFolders(program, name, KELM_DATA_FROM_PROGRAM, KELM_INSTALLED_DATA);
    return LocateGameData(working, program, installed, os::UserDataFolder(name));
}

std::string UserFolderName(const std::string& gameName) {
    // Long enough for any title; cut at a character's first byte.
    constexpr size_t kMostBytes = 64;
    std::string name;
    for (unsigned char c : gameName) {
        const bool forbidden = c < 0x20 || c == 0x7F || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) !=
                                                         std::string_view::npos;
        name += forbidden ? '_' : static_cast<char>(c);
    }
    if (name.size() > kMostBytes) {
        size_t cut = kMostBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    const size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos) return "Kelm";
    name = name.substr(first, name.find_last_not_of(" .") + 1 - first);
    // A device's name stays one with any extension after it: "nul.txt".
    std::string stem = name.substr(0, name.find('.'));
    stem = stem.substr(0, stem.find_last_not_of(' ') + 1);
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool device = stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
                        (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                         stem[3] >= '1' && stem[3] <= '9');
    return device ? "Kelm" : name;
}

std::string NoDataMessage(const GameFolders& folders) {
    std::string text = "kelm: no game data (" + os::PathAsShown("resource/") + ") in ";
    for (size_t i = 0; i < folders.searched.size(); ++i) {
        if (i > 0) text += i + 1 == folders.searched.size() ? " or " : ", ";
        text += os::PathAsShown(folders.searched[i]);
    }
    const std::string advice = os::AdviceWithoutData();
    return advice.empty() ? text : text + ". " + advice;
}

}  // namespace platform::files

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <csignal>
#include <cstdlib>

#include "platform/os.h"

namespace platform::os {
namespace {

volatile std::sig_atomic_t gHangUp = 0;

void OnHangUp(int) { gHangUp = 1; }

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// The XDG rule: $XDG_DATA_HOME/NAME, a relative value being invalid and
// ignored; else ~/.local/share/NAME, the home from $HOME or, without it,
// from the account records.
std::string UserDataFolder(const std::string& name) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    std::string folder = home != nullptr && home[0] != '\0' ? home : "";
    if (folder.empty()) {
        const passwd* pw = getpwuid(getuid());
        if (pw != nullptr && pw->pw_dir != nullptr) folder = pw->pw_dir;
    }
    return folder.empty() ? "" : folder + "/.local/share/" + name;
}

// A portable game keeps its saves beside its data, an installed one in
// $XDG_DATA_HOME: the game folders' own rule.
std::string UsersProgramFilesFolder() { return ""; }

std::string PathAsShown(const std::string& path) { return path; }
bool KeysToggleFullScreen() { return true; }
std::string AdviceWithoutData() { return ""; }

// Started from a terminal without X or Wayland, there is nobody to show a
// box to.
bool HasDesktop() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// A graphics card gives a DRM render node the user may open.
bool HasGraphicsDevice() {
    for (int i = 128; i < 192; ++i) {
        const std::string node = "/dev/dri/renderD" + std::to_string(i);
        if (access(node.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

void CatchHangUp() {
    gHangUp = 0;
    struct sigaction old {};
    sigaction(SIGHUP, nullptr, &old);
    if (old.sa_handler != SIG_DFL) return;
    struct sigaction on {};
    on.sa_handler = OnHangUp;
    sigemptyset(&on.sa_mask);
    sigaction(SIGHUP, &on, nullptr);
}

bool HungUp() { return gHangUp != 0; }

// libX11 parses the locale's whole Compose table (some 9 ms of the first
// frame) when SDL opens X's input method.
void SkipTypedTextTables() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

// While SDL looks for a device, ALSA prints eight lines of configuration
// faults on a machine without a sound card. SDL may link ALSA or load it
// itself, so the handler is reached through the dynamic loader, which gives
// the same library either way. Without ALSA there is nothing to quiet.
void QuietSoundLibrary(bool quiet) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void* library = nullptr;
    static SetHandler setHandler = nullptr;
    if (quiet && library == nullptr) {
        library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler != nullptr) setHandler(Silent);
    } else if (!quiet && library != nullptr) {
        if (setHandler != nullptr) setHandler(nullptr);  // null: ALSA's own
        dlclose(library);
        library = nullptr;
        setHandler = nullptr;
    }
}

// A window here is measured in its own pixels.
bool DrawsInFinerPixels() { return false; }

}  // namespace platform::os

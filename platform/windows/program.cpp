#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <atomic>
#include <cstdio>

#include "platform/os.h"
#include "platform/windows/wide_text.h"

namespace platform::os {
namespace {

std::atomic<bool> gHungUp{false};

// The C runtime writes "\r\n" for "\n" on the standard streams unless told
// otherwise; the game's and the tools' output (kelm-play's state lines, the
// messages) are the same bytes as on Linux. Set before main() runs: this file
// is always linked, for ProgramPath.
const bool gBinaryStreams = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    return true;
}();

std::string Narrow(const wchar_t* text, size_t length) {
    return windows::Utf16ToUtf8(std::u16string(text, text + length));
}

// A console closed, or Ctrl+C or Ctrl+Break in it: the frame loop is asked
// to end at its next frame. Windows ends the process itself a few seconds
// after a close, by which time the game has gone.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        gHungUp = true;
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

std::string ProgramPath() {
    // The path may be longer than MAX_PATH; the buffer grows until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) return "";
        if (got < path.size()) {
            // The game's paths use forward slashes, which Windows takes too.
            std::string utf8 = Narrow(path.data(), got);
            for (char& c : utf8)
                if (c == '\\') c = '/';
            return utf8;
        }
        if (path.size() >= 32768) return "";
        path.resize(path.size() * 2);
    }
}

// A Windows game is the folder it was unpacked to, saves and all: it is
// never installed elsewhere.
std::string UserDataFolder(const std::string&) { return ""; }

// The folder the system names for it, not %APPDATA% from the environment,
// which a shell may have changed or not passed on.
std::string UsersProgramFilesFolder() {
    PWSTR folder = nullptr;
    std::string utf8;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        utf8 = Narrow(folder, wcslen(folder));
    CoTaskMemFree(folder);
    for (char& c : utf8)
        if (c == '\\') c = '/';
    while (utf8.size() > 3 && utf8.back() == '/') utf8.pop_back();
    return utf8;
}

bool KeysToggleFullScreen() { return true; }

std::string PathAsShown(const std::string& path) {
    std::string shown = path;
    for (char& c : shown)
        if (c == '/') c = '\\';
    return shown;
}

// The game comes in a zip, and Explorer opens a zip like a folder: a
// double-click on kelm.exe there runs it alone from a temporary folder.
std::string AdviceWithoutData() {
    const std::string program = ProgramPath();
    const std::string name = program.substr(program.rfind('/') + 1);
    return "Extract the whole zip first (right-click it, then Extract All), and start " +
           (name.empty() ? std::string("the game") : name) + " in the folder that makes.";
}

void CatchHangUp() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }
bool HungUp() { return gHungUp; }

// A game started from Explorer has the desktop, and no one reads stderr.
bool HasDesktop() { return true; }

// The game draws through SDL's software renderer on Windows: that is the
// renderer whose pictures have been checked against the Linux game's (under
// Wine, where Direct3D is itself emulated). At 640x480 it costs little.
bool HasGraphicsDevice() { return false; }

// Windows has no compose tables to skip, and its sound drivers print nothing.
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

// A window here is measured in its own pixels.
bool DrawsInFinerPixels() { return false; }

}  // namespace platform::os

#include <cstdlib>

#include "platform/os.h"

namespace platform::os {

std::string ProgramPath() { return ""; }
// The home's own hidden folder, where a system without a rule of its own
// keeps a program's files.
std::string UserDataFolder(const std::string& name) {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] != '\0' ? std::string(home) + "/." + name : "";
}
std::string UsersProgramFilesFolder() { return ""; }
std::string PathAsShown(const std::string& path) { return path; }
bool KeysToggleFullScreen() { return true; }
std::string AdviceWithoutData() { return ""; }
void CatchHangUp() {}
bool HungUp() { return false; }
bool HasDesktop() { return true; }
bool HasGraphicsDevice() { return true; }
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

// A window here is measured in its own pixels.
bool DrawsInFinerPixels() { return false; }

}  // namespace platform::os

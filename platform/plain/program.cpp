#include "platform/os.h"

namespace platform::os {

std::string ProgramPath() { return ""; }
std::string HomeFromAccount() { return ""; }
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

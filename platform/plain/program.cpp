#include "platform/os.h"

namespace platform::os {

std::string ProgramPath() { return ""; }
std::string HomeFromAccount() { return ""; }
void CatchHangUp() {}
bool HungUp() { return false; }
bool HasDesktop() { return true; }
bool HasGraphicsDevice() { return true; }
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

// A window here is measured in its own pixels.
bool DrawsInFinerPixels() { return false; }

}  // namespace platform::os

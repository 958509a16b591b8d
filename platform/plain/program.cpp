#include <thread>

#include "platform/os.h"

namespace platform::os {

std::string ProgramPath() { return ""; }
std::string HomeFromAccount() { return ""; }
void CatchHangUp() {}
bool HungUp() { return false; }
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

void WaitForFrame(std::chrono::steady_clock::time_point due) { std::this_thread::sleep_until(due); }

}  // namespace platform::os

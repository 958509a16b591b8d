// The program in a browser page: no program file, no account records, no
// terminal.
#include "platform/os.h"

namespace platform::os {

// The game's files are packed into the page's memory under /kelm/share/kelm,
// where an installed game's data is found from its program's place, and its
// saves go to the user's data folder under the home, which the page keeps
// in the browser's storage.
std::string ProgramPath() { return "/kelm/bin/kelm"; }
std::string UserDataFolder(const std::string& name) { return "/home/web_user/.local/share/" + name; }
// The page's saves are under its home, which the page keeps in the browser.
std::string UsersProgramFilesFolder() { return ""; }
std::string PathAsShown(const std::string& path) { return path; }
bool KeysToggleFullScreen() { return false; }
std::string AdviceWithoutData() { return ""; }
void CatchHangUp() {}
bool HungUp() { return false; }
// The page draws with SDL's software renderer: WebGL is emulated on many
// players' machines (and in headless browsers), and the software pixels are
// the ones checked against the desktop game's.
bool HasGraphicsDevice() { return false; }
// A page is laid out in CSS pixels, two or three screen pixels each on a
// phone: the canvas is given as many pixels as the screen has under it.
bool DrawsInFinerPixels() { return true; }
// The page shows what the game prints on its error stream, and says when the
// game stopped; a message box would be a blocking alert on top of that.
bool HasDesktop() { return false; }
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

}  // namespace platform::os

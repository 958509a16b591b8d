// The program in a browser page: no program file, no account records, no
// terminal; the frame wait hands the time to the page.
#include <emscripten.h>

#include <chrono>

#include "platform/os.h"

namespace platform::os {
namespace {

// Resolves on the page's first repaint at or after `ms` milliseconds from
// now. A repaint's callback may come a little early against the clock, so
// one within 2 ms of the due time counts, else a 60 Hz page would wait a
// whole extra repaint now and then. requestAnimationFrame stops while the
// page is hidden, which is what keeps a hidden game from running. The first
// wait marks the page's timeline: the title's first frame is on screen.
EM_ASYNC_JS(void, WaitForRepaint, (double ms), {
    const due = performance.now() + ms - 2;
    if (!Module.kelmFirstFrame) {
        Module.kelmFirstFrame = true;
        performance.mark('kelm-first-frame');
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
    do {
        await new Promise(resolve => requestAnimationFrame(resolve));
    } while (performance.now() < due);
});

}  // namespace

// The game's files are packed into the page's memory under /kelm/share/kelm,
// where an installed game's data is found from its program's place, and its
// saves go to the user's data folder under the home, which the page keeps
// in the browser's storage.
std::string ProgramPath() { return "/kelm/bin/kelm"; }
std::string HomeFromAccount() { return "/home/web_user"; }
void CatchHangUp() {}
bool HungUp() { return false; }
void SkipTypedTextTables() {}
void QuietSoundLibrary(bool) {}

void WaitForFrame(std::chrono::steady_clock::time_point due) {
    const auto left = due - std::chrono::steady_clock::now();
    WaitForRepaint(std::chrono::duration<double, std::milli>(left).count());
}

}  // namespace platform::os

// The browser owns the loop: the game's pass hands the time back to the page
// between frames and is resumed from a repaint callback (Emscripten's
// Asyncify keeps the stack meanwhile). requestAnimationFrame is not called
// while the page is hidden, which keeps a hidden game from running at all.
#include <emscripten.h>

#include "platform/os.h"
#include "platform/web/repaint.h"

namespace platform::os {
namespace {

// Resolves on the page's next repaint. The first one marks the page's
// timeline: the title's first frame is then on screen.
EM_ASYNC_JS(void, AwaitRepaint, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
    if (!Module.kelmFirstFrame) {
        Module.kelmFirstFrame = true;
        performance.mark('kelm-first-frame');
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
});

}  // namespace

void WaitForFrame(std::chrono::steady_clock::time_point due) {
    web::WaitForRepaintAtOrAfter(due, [] {
        AwaitRepaint();
        return std::chrono::steady_clock::now();
    });
}

}  // namespace platform::os

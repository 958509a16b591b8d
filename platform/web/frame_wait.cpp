// The browser owns the loop: the game's pass hands the time back to the page
// between frames and is resumed from a callback (Emscripten's Asyncify keeps
// the stack meanwhile). requestAnimationFrame is not called while the page
// is hidden, which keeps a hidden game from running at all.
#include <emscripten.h>

#include <algorithm>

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

// Resolves after `ms` milliseconds, or on the first repaint once a hidden
// page is shown again. Every repaint asked for makes the browser compose a
// frame of the page, which costs it about a tenth of a core at 60 Hz even
// when nothing moved; a timer costs next to nothing.
EM_ASYNC_JS(void, AwaitTimeOrShown, (double ms), {
    if (document.hidden) {
        await new Promise(resolve => requestAnimationFrame(resolve));
    } else {
        await new Promise(resolve => setTimeout(resolve, ms));
    }
});

}  // namespace

void WaitForFrame(std::chrono::steady_clock::time_point due, bool changed) {
    if (!changed) {
        const auto left = due - std::chrono::steady_clock::now();
        AwaitTimeOrShown(std::max(0.0, std::chrono::duration<double, std::milli>(left).count()));
        return;
    }
    web::WaitForRepaintAtOrAfter(due, [] {
        AwaitRepaint();
        return std::chrono::steady_clock::now();
    });
}

}  // namespace platform::os

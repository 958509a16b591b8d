// The browser owns the loop: the game's pass hands the time back to the page
// between frames and is resumed from a callback (Emscripten's Asyncify keeps
// the stack meanwhile). requestAnimationFrame is not called while the page
// is hidden, which keeps a hidden game from running at all.
#include <emscripten.h>

#include "platform/os.h"
#include "platform/web/repaint.h"
#include "platform/web/still_wait.h"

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

// Resolves after `ms` milliseconds, on the player's first press, touch,
// wheel or key before then, or on the first repaint once a hidden page is
// shown again. A finger's lifting and moving count as well as its landing: a
// tap clicks when the finger lifts, and a swipe turns the wheel as it moves.
// Every repaint asked for makes the browser compose a frame of the page,
// which costs it about a tenth of a core at 60 Hz even when nothing moved; a
// timer costs next to nothing. The input ends the sleep only after
// the page has handled it, so that SDL has it queued for the pass. The
// listeners stay: added and taken away at every sleep, they made the browser
// recompose the page each time.
EM_ASYNC_JS(void, AwaitTimeInputOrShown, (double ms), {
    if (document.hidden) {
        await new Promise(resolve => requestAnimationFrame(resolve));
        return;
    }
    if (!Module.kelmInput) {
        Module.kelmInput = () => { if (Module.kelmWake) Module.kelmWake(); };
        ['mousedown', 'touchstart', 'touchmove', 'touchend', 'wheel', 'keydown',
         'visibilitychange'].forEach(
            name => addEventListener(name, Module.kelmInput, {capture: true, passive: true}));
    }
    await new Promise(resolve => {
        let timer = setTimeout(done, ms);
        function done() {
            clearTimeout(timer);
            Module.kelmWake = null;
            resolve();
        }
        Module.kelmWake = () => {
            clearTimeout(timer);
            timer = setTimeout(done, 0);
        };
    });
});

// The game's beat, as the frame pace keeps it (the SDL layer above this one).
web::StillWait gStill(std::chrono::nanoseconds(1'000'000'000 / 60));

}  // namespace

void WaitForFrame(std::chrono::steady_clock::time_point due, bool changed) {
    if (!changed) {
        const auto now = std::chrono::steady_clock::now();
        if (const auto until = gStill.Until(due, now)) {
            AwaitTimeInputOrShown(std::chrono::duration<double, std::milli>(*until - now).count());
        }
        return;
    }
    gStill.Yielded();
    web::WaitForRepaintAtOrAfter(due, [] {
        AwaitRepaint();
        return std::chrono::steady_clock::now();
    });
}

}  // namespace platform::os

// How a browser page waits for the game's next frame pass. The page is
// repainted at the display's rate (60, 120, 144 Hz...) and the pass is due
// every 1/60 s of elapsed time, so the wait ends on the first repaint at or
// after the due time. It always lets one repaint go by, even for a pass
// already due: only then does the page show the frame just drawn and read
// the mouse.
#pragma once

#include <chrono>

namespace platform::web {

// `awaitRepaint` returns at the page's next repaint, giving the time then.
template <class AwaitRepaint>
void WaitForRepaintAtOrAfter(std::chrono::steady_clock::time_point due, AwaitRepaint awaitRepaint) {
    while (awaitRepaint() < due) {
    }
}

}  // namespace platform::web

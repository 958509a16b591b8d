// How a browser page waits after a frame that repeats the shown one. Nothing
// on the page moves then, yet a timer for every pass costs the browser more
// than the pass itself. So the page sleeps until two more passes are due,
// and the frame pace, which keeps its beat up to two frames late, runs the
// passes it is behind on back to back: one wake for three passes, every
// Update still on its own beat, the first change after a still stretch shown
// at most two frames late. Input ends the sleep at once (the page's side).
#pragma once

#include <chrono>
#include <optional>

namespace platform::web {

class StillWait {
public:
    using Clock = std::chrono::steady_clock;

    explicit StillWait(Clock::duration period) : period_(period) {}

    // Before the pass due at `due`: the time to sleep until, or nothing when
    // the pass may run at once. A pass already due runs without handing the
    // time to the page, but never a third in a row: a machine too slow for
    // the beat must still let the page take its input and repaint.
    std::optional<Clock::time_point> Until(Clock::time_point due, Clock::time_point now) {
        if (due <= now && passesInARow_ < 2) {
            ++passesInARow_;
            return std::nullopt;
        }
        passesInARow_ = 0;
        return due <= now ? now : due + 2 * period_;
    }

    // A frame that changed the picture waits for a repaint, which hands the
    // time to the page.
    void Yielded() { passesInARow_ = 0; }

private:
    Clock::duration period_;
    int passesInARow_ = 0;
};

}  // namespace platform::web

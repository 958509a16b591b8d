#include "platform/sdl/frame_pace.h"

namespace platform::sdl {

void FramePace::Start(Clock::time_point now) {
    last_ = now - kPeriod;
    skipWait_ = false;
}

// Vsync may already have made the wait, or may run the display faster than
// 60 Hz; either way the next frame is due 1/60 s after the last one's beat.
FramePace::Clock::time_point FramePace::Shown(Clock::time_point now) {
    if (skipWait_) {
        skipWait_ = false;
        last_ = now;
        return now;
    }
    const Clock::time_point next = last_ + kPeriod;
    if (now < next) {
        last_ = next;
        return next;
    }
    // A frame or two late, the beat is kept and the next frames catch up.
    // Far behind (a slow load, a dragged window), it starts afresh rather
    // than run a burst of frames to catch up.
    last_ = now - next > 2 * kPeriod ? now : next;
    return now;
}

}  // namespace platform::sdl

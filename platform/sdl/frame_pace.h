// The game's speed: every duration in the game is counted in frames, so the
// loop must run at 60 frames a second whatever the display does. This keeps
// the beat from the times it is given, and reads no clock of its own.
#pragma once

#include <chrono>

namespace platform::sdl {

class FramePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kPeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

    // The window came up at `now`. Nothing has been shown to keep pace
    // with, so the first frame is due at once.
    void Start(Clock::time_point now);
    // The next flip is not waited for: its frame changes scenes, and the
    // next one loads the scene, which takes longer than 1/60 s anyway.
    void SkipNextWait() { skipWait_ = true; }
    // A frame was shown at `now`: when the next frame pass may begin,
    // `now` itself when it may begin at once.
    Clock::time_point Shown(Clock::time_point now);

private:
    Clock::time_point last_{};  // the beat the last frame kept
    bool skipWait_ = false;
};

}  // namespace platform::sdl

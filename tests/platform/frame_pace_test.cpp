// The frame pace on a clock of the test's own: when each frame pass may
// begin, given when the frame before it was shown.
#include "platform/sdl/frame_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using platform::sdl::FramePace;
using std::chrono::milliseconds;
using Time = FramePace::Clock::time_point;
using Duration = FramePace::Clock::duration;
constexpr Duration P = FramePace::kPeriod;

struct Flip {
    Duration shownAt;  // after the window came up
    Duration due;      // when the next pass may begin
    bool skipWait = false;  // SkipNextFrameWait before this flip
};

TEST(FramePace, KeepsSixtyFramesASecondWithoutBursts) {
    const struct {
        const char* what;
        std::vector<Flip> flips;
    } cases[] = {
        {"the first frame is due at once, the next 1/60 s after the start",
         {{milliseconds(3), milliseconds(3)}, {milliseconds(4), P}}},
        {"on time: each pass waits for the next 1/60 s of the beat",
         {{milliseconds(1), milliseconds(1)},
          {milliseconds(5), P},
          {P + milliseconds(5), 2 * P},
          {2 * P + milliseconds(16), 3 * P}}},
        {"a frame late by less than two periods keeps the beat, so the next ones catch up",
         {{milliseconds(1), milliseconds(1)},
          {P * 5 / 2, P * 5 / 2},
          {P * 5 / 2 + milliseconds(1), P * 5 / 2 + milliseconds(1)},
          {P * 5 / 2 + milliseconds(2), 3 * P}}},
        {"exactly two periods late still catches up, two frames at most",
         {{milliseconds(1), milliseconds(1)}, {3 * P, 3 * P}, {3 * P, 3 * P}, {3 * P, 3 * P}, {3 * P, 4 * P}}},
        {"just over two periods late starts afresh",
         {{milliseconds(1), milliseconds(1)},
          {3 * P + Duration(1), 3 * P + Duration(1)},
          {3 * P + Duration(1), 4 * P + Duration(1)}}},
        {"far behind, the pace starts afresh rather than run a burst of frames",
         {{milliseconds(1), milliseconds(1)},
          {milliseconds(500), milliseconds(500)},
          {milliseconds(501), milliseconds(500) + P},
          {milliseconds(500) + P, milliseconds(500) + 2 * P}}},
        {"a skipped wait shows at once and the pace goes on from there",
         {{milliseconds(1), milliseconds(1)},
          {P / 2, P / 2, true},
          {P / 2 + milliseconds(1), P / 2 + P},
          {P / 2 + P, P / 2 + 2 * P}}},
        {"a wait is skipped once only",
         {{milliseconds(1), milliseconds(1), true}, {milliseconds(2), milliseconds(1) + P}}},
    };
    const Time start = FramePace::Clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FramePace pace;
        pace.Start(start);
        for (size_t i = 0; i < c.flips.size(); ++i) {
            const Flip& flip = c.flips[i];
            if (flip.skipWait) pace.SkipNextWait();
            EXPECT_EQ((pace.Shown(start + flip.shownAt) - start).count(), flip.due.count()) << "flip " << i;
        }
    }
}

// Windows wakes a sleeper only on its timer's tick, every 15.625 ms unless a
// program asks for finer (SDL asks for 1 ms when it starts, but a system
// may refuse): each wait then ends late, by up to a whole tick. The beat
// still gives sixty frame passes a second, never two within a tick of each
// other more than the catching up needs.
TEST(FramePace, ACoarseSystemTimerStillGivesSixtyFramesASecond) {
    for (const Duration tick : {Duration(std::chrono::microseconds(15625)), Duration(milliseconds(1))}) {
        SCOPED_TRACE("timer tick " + std::to_string(tick.count()) + " ns");
        const Time start = FramePace::Clock::now();
        FramePace pace;
        pace.Start(start);
        Duration now{};
        int frames = 0;
        Duration longestGap{};
        Duration lastPass{};
        while (now < std::chrono::seconds(10)) {
            ++frames;
            longestGap = std::max(longestGap, now - lastPass);
            lastPass = now;
            now += milliseconds(2);  // the frame's own work
            const Duration due = pace.Shown(start + now) - start;
            if (due > now) now = (due + tick - Duration(1)) / tick * tick;  // woken on the tick after
        }
        EXPECT_NEAR(frames, 600, 1);
        EXPECT_LT(longestGap, 2 * P);
    }
}

// A start forgets a wait skipped before it, and the beat of the run before.
TEST(FramePace, StartBeginsAfresh) {
    const Time start = FramePace::Clock::now();
    FramePace pace;
    pace.Start(start);
    pace.Shown(start + milliseconds(1));
    pace.SkipNextWait();
    const Time later = start + milliseconds(2000);
    pace.Start(later);
    EXPECT_EQ(pace.Shown(later + milliseconds(1)), later + milliseconds(1));
    EXPECT_EQ(pace.Shown(later + milliseconds(2)), later + P);
}

}  // namespace

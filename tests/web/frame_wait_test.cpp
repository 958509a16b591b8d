// The browser page's frame loop on a clock of the test's own, for frames
// that change the picture (typing text): the game's pass keeps the frame
// pace, and each wait ends on a repaint of a simulated display. Displays
// repaint at their own rate, a little late now and then; the game must still
// make 60 passes a second, each on the first repaint after it is due.
#include "platform/sdl/frame_pace.h"
#include "platform/web/repaint.h"
#include "platform/web/still_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using platform::sdl::FramePace;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = FramePace::Clock::time_point;
using Duration = FramePace::Clock::duration;

// A display repainting every `period`, each callback running up to `jitter`
// after its beat (the browser has other work), and hidden over [hiddenFrom,
// hiddenUntil): no repaint then.
struct Display {
    Duration period;
    Duration jitter;
    Duration hiddenFrom = Duration::max();
    Duration hiddenUntil = Duration::max();
    uint32_t seed = 1;

    // The first repaint after `t`.
    Time NextRepaint(Time t) {
        Duration since = t.time_since_epoch();
        if (since >= hiddenFrom && since < hiddenUntil) since = hiddenUntil;
        const auto beats = since / period + 1;
        seed = seed * 1664525u + 1013904223u;
        return Time(beats * period + jitter * (seed >> 16) / 65536);
    }
};

// The times at which the game's passes begin over `length`, each pass
// taking `work`, the window having come up at `start`.
std::vector<Time> Passes(Display display, Duration length, Duration work, Duration start = {}) {
    FramePace pace;
    Time t(start);
    pace.Start(t);
    std::vector<Time> passes;
    while (t.time_since_epoch() < length) {
        passes.push_back(t);
        t += work;
        platform::web::WaitForRepaintAtOrAfter(pace.Shown(t), [&] { return t = display.NextRepaint(t); });
    }
    return passes;
}

TEST(BrowserFrameLoop, MakesSixtyPassesASecondAtEveryRefreshRate) {
    const struct {
        const char* what;
        Duration period;
    } displays[] = {
        {"60 Hz", microseconds(16'667)},
        {"59.94 Hz", microseconds(16'683)},
        {"75 Hz", microseconds(13'333)},
        {"120 Hz", microseconds(8'333)},
        {"144 Hz", microseconds(6'944)},
    };
    for (const auto& d : displays) {
        for (const Duration jitter : {Duration::zero(), Duration(microseconds(1'500))}) {
            SCOPED_TRACE((testing::Message() << d.what << ", callbacks up to "
                                             << std::chrono::duration<double, std::milli>(jitter).count()
                                             << " ms late"));
          // Where the window's start falls between two repaints sets where
          // the game's beat falls against the display's.
          for (int phase = 0; phase < 20; ++phase) {
            SCOPED_TRACE((testing::Message() << "started " << phase << "/20 of a repaint in"));
            // A frame that repeats the shown one costs next to nothing.
            const auto passes =
                Passes({d.period, jitter}, std::chrono::seconds(10), microseconds(200), d.period * phase / 20);
            // Counted away from the ends, where the clock stops decides.
            size_t middle = 0;
            for (const Time p : passes) {
                middle += p >= Time(std::chrono::seconds(1)) && p < Time(std::chrono::seconds(9));
            }
            EXPECT_GE(middle, 479u);
            EXPECT_LE(middle, 481u);
            // Each pass comes on the first repaint after it is due: a
            // repaint let go makes the text stutter.
            const Duration longest =
                (FramePace::kPeriod + d.period - Duration(1)) / d.period * d.period + jitter + microseconds(10);
            for (size_t i = 1; i < passes.size(); ++i) {
                ASSERT_LE(passes[i] - passes[i - 1], longest) << "a repaint let go before pass " << i;
            }
          }
        }
    }
}

TEST(BrowserFrameLoop, HiddenPageMakesNoPassAndDoesNotCatchUpAfter) {
    Display display{microseconds(16'667), microseconds(500)};
    display.hiddenFrom = std::chrono::seconds(2);
    display.hiddenUntil = std::chrono::seconds(7);
    const auto passes = Passes(display, std::chrono::seconds(10), milliseconds(3));
    size_t hidden = 0;
    size_t firstSecondBack = 0;
    for (const Time p : passes) {
        const Duration at = p.time_since_epoch();
        if (at > display.hiddenFrom + milliseconds(17) && at < display.hiddenUntil) ++hidden;
        if (at >= display.hiddenUntil && at < display.hiddenUntil + std::chrono::seconds(1)) ++firstSecondBack;
    }
    EXPECT_EQ(hidden, 0u);
    EXPECT_GE(firstSecondBack, 59u);
    EXPECT_LE(firstSecondBack, 61u);
}

// Frames that repeat the shown one (the line stands typed out): the page
// sleeps on a timer that fires up to `lateness` after its time, each pass
// taking `work`. The passes' start times, and how many passes ran in each
// stretch between two hand-overs to the page.
struct StillRun {
    std::vector<Time> passes;
    std::vector<int> passesPerHandOver;
};

StillRun StillPasses(Duration length, Duration work, Duration lateness) {
    FramePace pace;
    platform::web::StillWait still(FramePace::kPeriod);
    uint32_t seed = 7;
    Time t;
    pace.Start(t);
    StillRun run;
    int sinceHandOver = 0;
    while (t.time_since_epoch() < length) {
        run.passes.push_back(t);
        ++sinceHandOver;
        t += work;
        if (const auto until = still.Until(pace.Shown(t), t)) {
            seed = seed * 1664525u + 1013904223u;
            t = std::max(t, *until) + lateness * (seed >> 16) / 65536;
            run.passesPerHandOver.push_back(sinceHandOver);
            sinceHandOver = 0;
        }
    }
    return run;
}

TEST(BrowserFrameLoop, StillFramesRunThreePassesAWakeEachOnItsBeat) {
    for (const Duration lateness : {Duration::zero(), Duration(milliseconds(4))}) {
        SCOPED_TRACE((testing::Message() << "timers up to "
                                         << std::chrono::duration<double, std::milli>(lateness).count()
                                         << " ms late"));
        const Duration work = microseconds(300);
        const StillRun run = StillPasses(std::chrono::seconds(10), work, lateness);
        ASSERT_GE(run.passes.size(), 599u);
        EXPECT_LE(run.passes.size(), 601u);
        // The beat is kept: the pass after the i-th flip is never early for
        // the i-th 1/60 s, and at most two frames and the passes before it
        // late.
        for (size_t i = 1; i < run.passes.size(); ++i) {
            const Duration late = run.passes[i] - Time(FramePace::kPeriod * (i - 1));
            ASSERT_GE(late, Duration::zero()) << "pass " << i << " ran before its beat";
            ASSERT_LE(late, 2 * FramePace::kPeriod + lateness + 3 * work) << "pass " << i;
        }
        // One wake of the page for every three passes.
        for (size_t i = 1; i + 1 < run.passesPerHandOver.size(); ++i)
            ASSERT_EQ(run.passesPerHandOver[i], 3) << "between hand-overs " << i << " and " << i + 1;
    }
}

TEST(BrowserFrameLoop, AMachineTooSlowForTheBeatStillHandsThePageItsTime) {
    const StillRun run = StillPasses(std::chrono::seconds(5), milliseconds(25), milliseconds(1));
    for (const int n : run.passesPerHandOver) ASSERT_LE(n, 3);
    EXPECT_GE(run.passesPerHandOver.size(), run.passes.size() / 3);
}

}  // namespace

// CPU used by the real game idling on a story line in a real window, as a
// share of one core; not a test. The title's Start button is pressed by the
// program itself (as the button does: a new game, then the game scene), so
// no tool is needed to click into the window. Run it under Xvfb in the game
// folder:
//
//   cd build/game && xvfb-run -a -s "-screen 0 1024x768x24" ../tests/game_idle [SECONDS]
//
// The first two seconds (the first line being typed, pictures decoded) are
// not counted.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/shell.h"
#include "scene/s_load.h"
#include "app/scene_factory.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

using Clock = std::chrono::steady_clock;

// Runs frames until `seconds` have passed; false when the loop ended.
bool RunFor(SceneMgr& scenes, double seconds, long* frames) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (!RunFramePass(scenes)) return false;
        ++*frames;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    StartUp();
    SceneMgr scenes(CreateScene);
    scenes.Initialize();
    LoadRequestSlot = -1;
    scenes.ChangeScene(SceneId::Game);

    long frames = 0;
    if (!RunFor(scenes, 2.0, &frames)) return 1;
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    frames = 0;
    if (!RunFor(scenes, seconds, &frames)) return 1;
    const double cpu = CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("idle on line %d (typing row %d, mode %d): %.1f%% of one core over %.1f s, %.1f frames/s\n",
                CurrentLine, TypingRow, GameMode, 100.0 * cpu / wall, wall, frames / wall);
    platform::Shutdown();
    return 0;
}

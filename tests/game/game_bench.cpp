// Timings of the game scene, not a test: run it by hand in the game folder
// (build/game), where the demo story and its pictures and sounds are.
//
//   cd build/game && ../tests/game_bench
//
// The first start loads the whole catalogue; later starts keep the
// character pictures, system pictures and sounds and load only the story,
// the item icons and the backgrounds again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "story/line_table.h"

namespace {

struct NoChanger : ISceneChanger {
    void ChangeScene(SceneId) override {}
};
NoChanger gChanger;

// A new game's Initialize, in milliseconds; the scene is finalised after.
double TimedStart() {
    S_Game game(&gChanger);
    LoadRequestSlot = -1;
    const auto t0 = std::chrono::steady_clock::now();
    game.Initialize();
    const auto t1 = std::chrono::steady_clock::now();
    game.Finalize();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_SecondStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(TimedStart() / 1000.0);
}
BENCHMARK(BM_SecondStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// Three rows of 126 bytes: the line types for 384 frames, then starts again.
void BM_UpdateOnATypingLine(benchmark::State& state) {
    S_Game game(&gChanger);
    LoadRequestSlot = -1;
    game.Initialize();
    LineRecord& line = LineTable[0];
    line.rowCount = 3;
    for (char* row : line.rows) {
        std::memset(row, 'x', 126);
        row[126] = '\0';
    }
    line.choice = line.branch = line.gainItem = line.flagSet = -1;
    line.bgm = -1;
    line.soundEffect = -1;
    InputState = {};
    for (auto _ : state) {
        game.Update();
        if (TypingRow == -1) BeginLine();
    }
    game.Finalize();
}
BENCHMARK(BM_UpdateOnATypingLine)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    platform::headless::Enable();
    if (platform::Start() != 0) std::fprintf(stderr, "the platform did not start\n");
    const double first = TimedStart();
    const double second = TimedStart();
    std::printf("first start  %.2f ms\nsecond start %.2f ms\n", first, second);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Shutdown();
    return 0;
}

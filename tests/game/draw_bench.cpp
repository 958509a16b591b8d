// The CPU time of one Draw of a full game screen with the software renderer,
// not a test: run it by hand in the game folder (build/game).
//
//   cd build/game && ../tests/draw_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// CPU time is the whole process's, worker threads included.
//
// The renderer queues its commands until the frame is looked at, so each
// iteration ends with a read of one pixel, which flushes the queue and reads
// the frame back. BM_ClearAndLook times the clear and that look alone: the
// Draw costs the difference.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/shell.h"
#include "scene/s_load.h"
#include "game/draw.h"
#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "story/line_table.h"

namespace {

struct NoChanger : ISceneChanger {
    void ChangeScene(SceneId) override {}
};

// Twenty double-byte characters, as wide a row as the demo story writes.
constexpr char kRow[] =
    "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1"
    "\x8A\x43\x95\xD3\x82\xCC\x92\xAC\x82\xC9\x8B\xBF\x82\xA2\x82\xBD\x81\x42\x81\x42";

// Background, two characters (the left one speaking), window, buttons, name
// plate and three text rows: everything a reading frame can show at once.
void SetUpFullScreen() {
    static NoChanger changer;
    static S_Game game(&changer);
    platform::headless::Enable();
    StartUp();
    LoadRequestSlot = -1;
    game.Initialize();
    LineRecord& line = LineTable[0];
    line.stageShown = 1;
    line.background = 0;
    line.leftCharacter = 4;
    line.rightCharacter = 5;
    line.leftExpression = line.rightExpression = 0;
    line.speakerSide = 1;
    line.speakerCharacter = 4;
    line.choice = -1;
    for (auto& row : line.rows) std::memcpy(row, kRow, sizeof kRow);
    CurrentLine = 0;
    GameMode = ReadingMode;
    FrameTypingRow = -1;
    // The pictures are decoded on first use: draw a few frames first.
    for (int i = 0; i < 5; ++i) {
        platform::ClearScreen();
        DrawGameScreen();
        platform::headless::ReadPixel(0, 0);
    }
}

void BM_DrawFullGameScreen(benchmark::State& state) {
    for (auto _ : state) {
        platform::ClearScreen();
        DrawGameScreen();
        benchmark::DoNotOptimize(platform::headless::ReadPixel(320, 240));
    }
}
BENCHMARK(BM_DrawFullGameScreen)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ClearAndLook(benchmark::State& state) {
    for (auto _ : state) {
        platform::ClearScreen();
        benchmark::DoNotOptimize(platform::headless::ReadPixel(320, 240));
    }
}
BENCHMARK(BM_ClearAndLook)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SetUpFullScreen();
    benchmark::RunSpecifiedBenchmarks();
    platform::Shutdown();
    return 0;
}

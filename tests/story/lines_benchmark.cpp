// LoadLineTable on a full lines file: 65535 records, each with three rows of
// 40 double-byte characters, about 17 MB. Not a test: run it by hand.
//
//   build/tests/story_benchmark --benchmark_repetitions=10
#include "story/line_table.h"

#include "tests/support/story_folder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string FullLinesFile() {
    std::string row;
    for (int k = 0; k < 40; ++k) row += "\x82\xA0";  // あ
    const std::string record = "3," + row + "," + row + "," + row +
                               ",1,4,7,12,3,1,2,5,0,-1,17,-1,3,1234,0,1\r\n";
    std::string file;
    file.reserve(record.size() * LineTableSize);
    for (int n = 0; n < LineTableSize; ++n) file += record;
    return file;
}

void BM_LoadFullLinesFile(benchmark::State& state) {
    StoryFolder folder;
    const std::string file = FullLinesFile();
    folder.Write("resource/text/lines_test.dat", file);
    for (auto _ : state) {
        if (LoadLineTable() != 0) state.SkipWithError("lines file not found");
        benchmark::DoNotOptimize(LineTable[LineTableSize - 1].soundEffect);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadFullLinesFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

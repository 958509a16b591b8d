// How long cutting one frame out of a character sheet takes: from the file's
// bytes in memory to the frame's pixels, for the first frame (top left) and
// the last (low down, far right), through libpng decoding whole rows (as
// every picture was decoded before) and through our reader decoding only as
// far right as the frame reaches.
//
//   build/tests/platform_png_rows_bench [SHEET.png PER_ROW FRAMES]...
//
// With no sheets named, the demo's largest, resource/img/character/joshu.png
// (7 frames a row, 27 frames), read from the working directory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/png_rows.h"

namespace {

constexpr int kFrameW = 396, kFrameH = 600;

struct Sheet {
    std::string path;
    int perRow, frames;
    std::vector<unsigned char> bytes;
};

void CutFrame(benchmark::State& state, const Sheet* sheet, int frame, bool libpngOnly) {
    const int x = frame % sheet->perRow * kFrameW, y = frame / sheet->perRow * kFrameH;
    const int right = x + kFrameW;
    for (auto _ : state) {
        platform::sdl::PngRows rows;
        if (!rows.Begin(sheet->bytes.data(), sheet->bytes.size(), libpngOnly)) {
            state.SkipWithError("not a picture we can read");
            return;
        }
        std::vector<unsigned char> row(static_cast<size_t>(rows.width()) * 4);
        std::vector<unsigned char> pixels(static_cast<size_t>(kFrameW) * kFrameH * 4);
        for (int r = 0; r < y + kFrameH; ++r) {
            const bool ok = libpngOnly ? rows.NextRow(row.data()) : rows.NextRow(row.data(), r < y ? right : x, right);
            if (!ok) {
                state.SkipWithError("damaged");
                return;
            }
            if (r >= y) std::copy_n(row.data() + x * 4, kFrameW * 4, pixels.data() + (r - y) * kFrameW * 4);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static std::vector<Sheet> sheets;
    for (int i = 1; i + 2 < argc; i += 3) sheets.push_back({argv[i], std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), {}});
    if (sheets.empty()) sheets.push_back({"resource/img/character/joshu.png", 7, 27, {}});
    for (Sheet& s : sheets) {
        std::ifstream in(s.path, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (s.bytes.empty()) {
            std::fprintf(stderr, "cannot read %s\n", s.path.c_str());
            return 1;
        }
        const std::string name = s.path.substr(s.path.find_last_of('/') + 1);
        for (int frame : {0, s.frames - 1}) {
            for (bool libpngOnly : {true, false}) {
                benchmark::RegisterBenchmark(
                    (name + "/frame" + std::to_string(frame) + (libpngOnly ? "/libpng_whole_rows" : "/ours_to_frame_edge"))
                        .c_str(),
                    CutFrame, &s, frame, libpngOnly)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

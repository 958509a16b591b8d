// kelm-frame-cpu SCRIPT: plays a kelm-play script headless, like kelm-play,
// and reports the CPU each frame took to prepare (the flip that shows the
// previous frame, the Update and the Draw, with every picture decoded for it),
// worst first. Run it in a game folder. A timing tool, not a test.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/shell.h"
#include "app/scene_factory.h"
#include "game/game_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"
#include "tools/play/script.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Frame {
    double ms;
    long number;
    int line, mode;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelm-frame-cpu SCRIPT [WORST]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Command> commands;
    std::string error;
    if (!in || !ParseScript(text.str(), &commands, &error)) {
        std::fprintf(stderr, "kelm-frame-cpu: %s\n", in ? error.c_str() : "cannot read the script");
        return 2;
    }
    const size_t worst = argc > 2 ? static_cast<size_t>(std::atoi(argv[2])) : 10;

    platform::headless::Enable();
    const double start = CpuMs();
    StartUp();
    SceneMgr scenes(CreateScene);
    scenes.Initialize();
    const double startUp = CpuMs() - start;

    std::vector<Frame> frames;
    int x = 0, y = 0, buttons = 0;
    bool ended = false;
    for (const Command& c : commands) {
        if (c.op == Op::Move) x = c.a, y = c.b;
        if (c.op == Op::Press) buttons |= c.a;
        if (c.op == Op::Release) buttons &= ~c.a;
        if (c.op != Op::Frames) continue;
        for (int i = 0; i < c.a && !ended; ++i) {
            platform::headless::SetMousePosition(x, y);
            platform::headless::SetMouseButtons(buttons);
            const double t0 = CpuMs();
            ended = !RunFramePass(scenes);
            frames.push_back({CpuMs() - t0, static_cast<long>(frames.size()), CurrentLine, GameMode});
        }
    }
    platform::Shutdown();

    double total = 0;
    for (const Frame& f : frames) total += f.ms;
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    std::printf("start-up %.1f ms CPU; %zu frames, %.1f ms CPU, %.2f ms a frame on average\n", startUp,
                frames.size(), total, frames.empty() ? 0.0 : total / frames.size());
    for (size_t i = 0; i < std::min(worst, frames.size()); ++i)
        std::printf("  frame %6ld  line %4d  mode %d  %.1f ms\n", frames[i].number, frames[i].line,
                    frames[i].mode, frames[i].ms);
    return 0;
}

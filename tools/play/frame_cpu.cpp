// kelm-frame-cpu SCRIPT [WORST] [--paced]: plays a kelm-play script headless,
// like kelm-play, and reports the CPU each frame took to prepare (the flip
// that shows the previous frame, the Update and the Draw, with every picture
// decoded for it), worst first. Run it in a game folder. A timing tool, not a
// test.
//
// Headless frames follow one another at once. With --paced each frame starts
// 1/60 s after the one before, as in a window, so work the platform does in
// the background between frames has the time it has in the game; the report
// then also gives each frame's CPU on the game's own thread and its wall
// time (a frame that waits for the background shows there).
#include <time.h>

#include <cstring>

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

double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double CpuMs() { return Ms(CLOCK_PROCESS_CPUTIME_ID); }

struct Frame {
    double ms;        // the process's CPU
    double threadMs;  // the game thread's CPU
    double wallMs;
    long number;
    int line, mode;
};

void SleepUntil(double wallMs) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(wallMs / 1e3);
    t.tv_nsec = static_cast<long>((wallMs - t.tv_sec * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {}
}

void PrintWorst(const char* title, std::vector<Frame> frames, double Frame::*key, size_t worst) {
    std::sort(frames.begin(), frames.end(), [&](const Frame& a, const Frame& b) { return a.*key > b.*key; });
    std::printf("%s\n", title);
    for (size_t i = 0; i < std::min(worst, frames.size()); ++i)
        std::printf("  frame %6ld  line %4d  mode %d  %.1f ms  (process %.1f, game thread %.1f, wall %.1f)\n",
                    frames[i].number, frames[i].line, frames[i].mode, frames[i].*key, frames[i].ms,
                    frames[i].threadMs, frames[i].wallMs);
}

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
    size_t worst = 10;
    bool paced = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paced") == 0) paced = true;
        else worst = static_cast<size_t>(std::atoi(argv[i]));
    }

    platform::headless::Enable();
    const double start = CpuMs();
    if (!StartUp()) return 1;
    SceneMgr scenes(CreateScene);
    scenes.Initialize();
    const double startUp = CpuMs() - start;

    std::vector<Frame> frames;
    const double startWall = Ms(CLOCK_MONOTONIC);
    int x = 0, y = 0, buttons = 0;
    bool ended = false;
    for (const Command& c : commands) {
        if (c.op == Op::Move) x = c.a, y = c.b;
        if (c.op == Op::Press) buttons |= c.a;
        if (c.op == Op::Release) buttons &= ~c.a;
        if (c.op != Op::Frames) continue;
        for (int i = 0; i < c.a && !ended; ++i) {
            if (paced) SleepUntil(startWall + frames.size() * (1000.0 / 60));
            platform::headless::SetMousePosition(x, y);
            platform::headless::SetMouseButtons(buttons);
            const double t0 = CpuMs(), thread0 = Ms(CLOCK_THREAD_CPUTIME_ID), wall0 = Ms(CLOCK_MONOTONIC);
            ended = !RunFramePass(scenes);
            frames.push_back({CpuMs() - t0, Ms(CLOCK_THREAD_CPUTIME_ID) - thread0, Ms(CLOCK_MONOTONIC) - wall0,
                              static_cast<long>(frames.size()), CurrentLine, GameMode});
        }
    }
    platform::Shutdown();

    double total = 0;
    for (const Frame& f : frames) total += f.ms;
    std::printf("start-up %.1f ms CPU; %zu frames, %.1f ms CPU, %.2f ms a frame on average\n", startUp,
                frames.size(), total, frames.empty() ? 0.0 : total / frames.size());
    PrintWorst("worst by the process's CPU:", frames, &Frame::ms, worst);
    if (paced) {
        PrintWorst("worst by the game thread's CPU:", frames, &Frame::threadMs, worst);
        PrintWorst("worst by wall time:", frames, &Frame::wallMs, worst);
    }
    return 0;
}

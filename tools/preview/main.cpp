// kelm-preview SRC_DIR: the game on the story as the writer is writing it.
// The story is compiled into a game folder of its own beside the built data;
// whenever a file of SRC_DIR changes (a *.story file, items.txt, cast.txt,
// music.txt, game.txt, or anything under art/ or sound/) it is compiled
// again and the game restarts at the line on screen, with what a play would
// hold there. A story that does not compile leaves the game as it was and
// shows the errors over it until the next good compile.
//
// --headless runs without a window and takes commands from standard input,
// one a line, for tests and timings: `frames N`, `click X Y`, `state`,
// `pixel X Y` (the last frame's colour there), `shot FILE` (a 640x480 PNG of
// the last frame; a relative FILE is taken from the folder the preview was
// started in, not its own game folder), and `reload` (compile again now, as
// an edit would; prints how long it took and how many files the process has
// open).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/scene_factory.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"
#include "tools/play/json.h"
#include "tools/preview/preview_session.h"
#include "tools/preview/source_watch.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string OwnFolder() {
    std::error_code code;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::string(".") : exe.parent_path().string();
}

int OpenFiles() {
    std::error_code code;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", code);
         !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        ++n;
    }
    return n;
}

// Compiles again and runs the frame that shows the result.
bool ReloadAndShow(preview::PreviewSession& session, SceneMgr& scenes, Clock::time_point since) {
    const bool ok = session.Reload(scenes);
    const double compiled = MillisecondsSince(since);
    RunFramePass(scenes);
    const std::string at = " at line " + std::to_string(session.LastStartLine()) +
                           (session.KeptPlay() ? ", the play's items and flags kept"
                                               : " with a shortest play's items and flags");
    std::fprintf(stderr, "kelm-preview: %s in %.1f ms (compile %.1f ms)%s\n",
                 ok ? "reloaded" : "not reloaded", MillisecondsSince(since), compiled,
                 ok ? at.c_str() : "");
    return ok;
}

int RunHeadless(preview::PreviewSession& session, SceneMgr& scenes,
                const std::filesystem::path& startFolder) {
    long frames = 0;
    int x = 0, y = 0;
    auto frame = [&](int buttons) {
        platform::headless::SetMousePosition(x, y);
        platform::headless::SetMouseButtons(buttons);
        RunFramePass(scenes);
        ++frames;
    };
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        std::istringstream words(line);
        std::string op;
        if (!(words >> op) || op[0] == '#') continue;
        int n = 0;
        if (op == "frames" && words >> n) {
            for (int i = 0; i < n; ++i) frame(0);
        } else if (op == "click" && words >> x >> y) {
            frame(1);
            frame(0);
        } else if (op == "reload") {
            const Clock::time_point start = Clock::now();
            const bool ok = ReloadAndShow(session, scenes, start);
            std::printf("reload %s ms %.1f files %d\n", ok ? "ok" : "failed", MillisecondsSince(start),
                        OpenFiles());
            std::fflush(stdout);
            ++frames;
        } else if (int px = 0, py = 0; op == "pixel" && words >> px >> py) {
            std::printf("pixel %06lx\n", platform::headless::ReadPixel(px, py));
            std::fflush(stdout);
        } else if (std::string file; op == "shot" && words >> file) {
            const std::string path = (startFolder / file).string();
            const bool ok = platform::headless::SaveScreenshot(path.c_str());
            std::printf("shot %s\n", ok ? "ok" : "failed");
            if (!ok) std::fprintf(stderr, "kelm-preview: line %d: cannot write %s\n", number, path.c_str());
            std::fflush(stdout);
        } else if (op == "state") {
            PrintState(scenes, frames, !platform::IsShutDown());
        } else {
            std::fprintf(stderr, "kelm-preview: line %d: cannot read '%s'\n", number, line.c_str());
            return 2;
        }
    }
    return 0;
}

int RunWindow(preview::PreviewSession& session, SceneMgr& scenes, const std::string& source) {
    preview::SourceWatch watch;
    if (!watch.Start(source)) {
        std::fprintf(stderr, "kelm-preview: cannot watch %s\n", source.c_str());
        return 1;
    }
    while (RunFramePass(scenes)) {
        if (watch.Changed()) ReloadAndShow(session, scenes, Clock::now());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc == 3 && std::string(argv[1]) == "--headless";
    if (argc != 2 && !headless) {
        std::fprintf(stderr, "usage: kelm-preview [--headless] SRC_DIR\n");
        return 2;
    }
    const std::string source = std::filesystem::absolute(argv[argc - 1]).string();
    // The session moves into its own game folder; what the writer names is
    // relative to where they started it.
    std::error_code code;
    const std::filesystem::path startFolder = std::filesystem::current_path(code);
    preview::PreviewSession session(source, OwnFolder());
    std::string error;
    if (!session.Prepare(&error)) {
        std::fprintf(stderr, "kelm-preview: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    if (!session.Compile(&errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }

    if (headless) platform::headless::Enable();
    if (!StartUp()) return 1;
    int status = 0;
    {
        SceneMgr scenes(CreateScene);
        scenes.Initialize();
        session.Start(scenes);
        status = headless ? RunHeadless(session, scenes, startFolder) : RunWindow(session, scenes, source);
    }
    platform::Shutdown();
    return status;
}

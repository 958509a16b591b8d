// kelm-play SCRIPT: runs the real game headless, one frame per step as fast
// as the machine allows, with the mouse taken from the script. Story authors
// use it to check that their story plays through; our end-to-end tests too.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/shell.h"
#include "app/scene_factory.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scene/scene_mgr.h"
#include "tools/play/expect.h"
#include "tools/play/json.h"
#include "tools/play/script.h"

namespace {

bool ReadScript(const char* path, std::string* text) {
    std::stringstream buffer;
    if (std::string(path) == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    *text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelm-play SCRIPT   (- reads standard input)\n");
        return 2;
    }
    std::string text, error;
    if (!ReadScript(argv[1], &text)) {
        std::fprintf(stderr, "kelm-play: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<Command> commands;
    if (!ParseScript(text, &commands, &error)) {
        std::fprintf(stderr, "kelm-play: %s\n", error.c_str());
        return 2;
    }

    platform::headless::Enable();
    // Its working directory first, as the game; the same search after that.
    if (!platform::FindGameData()) return 2;
    if (!StartUp()) return 2;
    SceneMgr scenes(CreateScene);
    scenes.Initialize();

    int x = 0, y = 0, buttons = 0;
    long framesRun = 0;
    bool loopEnded = false;
    int status = 0;
    auto running = [&] { return !loopEnded && !platform::IsShutDown(); };

    for (const Command& c : commands) {
        switch (c.op) {
        case Op::Move: x = c.a, y = c.b; break;
        case Op::Press: buttons |= c.a; break;
        case Op::Release: buttons &= ~c.a; break;
        case Op::Wheel: platform::headless::AddWheel(c.wheel); break;
        // The cursor follows the finger.
        case Op::TouchDown:
            x = c.a, y = c.b;
            platform::headless::TouchDown(x, y);
            break;
        case Op::TouchMove:
            x = c.a, y = c.b;
            platform::headless::TouchMove(x, y);
            break;
        case Op::TouchUp: platform::headless::TouchUp(); break;
        case Op::Frames:
            for (int i = 0; i < c.a && running(); ++i) {
                platform::headless::SetMousePosition(x, y);
                platform::headless::SetMouseButtons(buttons);
                if (!RunFramePass(scenes)) {
                    loopEnded = true;
                    break;
                }
                ++framesRun;
            }
            break;
        case Op::Shot:
            if (!platform::headless::SaveScreenshot(c.text.c_str())) {
                std::fprintf(stderr, "kelm-play: line %d: cannot write %s\n", c.lineNumber,
                             c.text.c_str());
                status = 1;
            }
            break;
        case Op::State: PrintState(scenes, framesRun, running()); break;
        case Op::Table:
            for (int i = c.a; i <= c.b; ++i) PrintTableRecord(c.text, i);
            std::fflush(stdout);
            break;
        case Op::Expect:
            if (const std::string m = ExpectMismatch(c, scenes); !m.empty()) {
                // The play has gone astray: what follows would only play on
                // somewhere else.
                std::fprintf(stderr, "kelm-play: line %d: %s (frame %ld)\n", c.lineNumber,
                             m.c_str(), framesRun);
                platform::Shutdown();
                return 1;
            }
            break;
        }
    }
    platform::Shutdown();
    return status;
}

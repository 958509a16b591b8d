// The page starts the game once the title's files are in and fetches the
// rest of the game's data behind the title. A game file not there yet is
// waited for: the game reads its files as it needs them and cannot be told
// "later", so the frame that asks for it waits, with the page showing the
// download's progress, and then finds it as if it had always been there.
#include <emscripten.h>

#include "platform/os.h"

namespace platform::os {
namespace {

// True until the rest of the game's data is in, for a path among the game's
// files; the saves, in the home, never wait.
EM_JS(int, MayStillArrive, (const char* path), {
    return Module.kelmStoryData && Module.kelmStoryData.mayHold(UTF8ToString(path)) ? 1 : 0;
});

// Returns once the rest of the game's data is in, fetching it if the page
// has not begun to. Where it cannot be fetched the page says so and offers
// to try again, and this never returns.
EM_ASYNC_JS(void, AwaitStoryData, (), {
    await Module.kelmStoryData.arrival();
});

}  // namespace

bool AwaitedMissingFile(const std::string& path) {
    if (!MayStillArrive(path.c_str())) return false;
    AwaitStoryData();
    return true;
}

}  // namespace platform::os

// kelm-mediacheck GAME_DIR
//
// Stops the build when a picture or sound in the game folder is not what the
// game will load: each mistake on a line of its own, naming the file and
// what to do, and exit status 1.
#include <cstdio>

#include "tools/mediacheck/media_check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelm-mediacheck GAME_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const auto problems = mediacheck::CheckGameMedia(dir);
    for (const std::string& p : problems) std::fprintf(stderr, "%s/%s\n", dir.c_str(), p.c_str());
    return problems.empty() ? 0 : 1;
}

/*
 * Runs the story compiler and the game as shell commands and collects what they print and leave on
 * disk. Output is read to its end before the exit status is taken, and the paths in the compiler's
 * command are quoted so that spaces in them survive the shell.
 */
#include "tests/storyc/walkthrough_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // With no pipe, -1 stands in for the wait status; WIFEXITED is false for it, so the caller
    // gets -1.
    const int w = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return out;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WriteWalkthroughs(const std::string& storyc, const fs::path& folder, const fs::path& plays,
                              const fs::path& game, int* status) {
    return RunCommand("\"" + storyc + "\" --walkthrough \"" + plays.string() + "\" \"" + folder.string() + "\" \"" +
                          game.string() + "\" 2>&1",
                      status);
}

std::vector<fs::path> Scripts(const fs::path& plays) {
    std::vector<fs::path> scripts;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(plays, error)) scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("kelm-" + name + "-" + std::to_string(getpid()))) {
    // Process ids are reused, so a folder left by an earlier run may have this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

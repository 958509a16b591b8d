// What the tests that play a story folder's walkthroughs through the real
// game share: running kelm-storyc --walkthrough and kelm-play, and reading
// what they wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a shell command; its stdout, and its exit status in *status (-1 when
// it did not exit).
std::string RunCommand(const std::string& command, int* status);

std::string ReadAll(const std::filesystem::path& file);

// kelm-storyc --walkthrough PLAYS FOLDER GAME: compiles FOLDER's story into
// GAME and writes one kelm-play script per ending into PLAYS. What it
// printed (stdout and stderr); its exit status in *status.
std::string WriteWalkthroughs(const std::string& storyc, const std::filesystem::path& folder,
                              const std::filesystem::path& plays, const std::filesystem::path& game, int* status);

// The scripts in PLAYS, sorted by name (the order of the endings).
std::vector<std::filesystem::path> Scripts(const std::filesystem::path& plays);

// A folder of its own under the temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A temporary working folder for one test: the story files and the save
// file are read from the working directory, so the test moves into a fresh
// folder of its own and leaves it (and removes it) when done. Made in a game
// folder, it holds that game's description (resource/game.dat) from the start.
#pragma once

#include <string>
#include <string_view>

class StoryFolder {
public:
    // Under the system's temporary folder, or under `base` when one is given.
    explicit StoryFolder(const std::string& base = {});
    ~StoryFolder();
    StoryFolder(const StoryFolder&) = delete;
    StoryFolder& operator=(const StoryFolder&) = delete;

    // Writes `bytes` exactly to `name` (relative, folders created as needed).
    void Write(const std::string& name, std::string_view bytes) const;
    // The whole file, or "<missing>" when it cannot be read.
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

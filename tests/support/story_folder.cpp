#include "tests/support/story_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

StoryFolder::StoryFolder(const std::string& base) {
    previous_ = fs::current_path().string();
    // A name no other test has taken: made here, or tried again. (mkdtemp
    // does this on Linux; the cross-built tests run on Windows too.)
    const fs::path parent = base.empty() ? fs::temp_directory_path() : fs::path(base);
    std::random_device random;
    for (int attempt = 0; path_.empty(); ++attempt) {
        if (attempt == 100) throw std::runtime_error("cannot make a folder in " + parent.string());
        const fs::path folder = parent / ("kelm-story-" + std::to_string(random()));
        if (fs::create_directory(folder)) path_ = folder.string();
    }
    // Every game folder has a description; a test's folder made in the
    // game folder the tests run in takes that game's, so the game starts
    // in it. A test of the description writes its own over it.
    const fs::path description = fs::path(previous_) / "resource/game.dat";
    std::error_code code;
    if (fs::is_regular_file(description, code)) {
        fs::create_directories(fs::path(path_) / "resource");
        fs::copy_file(description, fs::path(path_) / "resource/game.dat", code);
    }
    fs::current_path(path_);
}

StoryFolder::~StoryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // A test may have made the folder read-only; make it removable again.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void StoryFolder::Write(const std::string& name, std::string_view bytes) const {
    const fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string StoryFolder::Read(const std::string& name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StoryFolder::Exists(const std::string& name) const {
    return fs::exists(fs::path(path_) / name);
}

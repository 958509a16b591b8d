#include "tests/support/story_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

StoryFolder::StoryFolder(const std::string& base) {
    previous_ = fs::current_path().string();
    std::string pattern = ((base.empty() ? fs::temp_directory_path() : fs::path(base)) / "kelm-story-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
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

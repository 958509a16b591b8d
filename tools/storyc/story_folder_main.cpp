// kelm-storyfolder FOLDER BUILTIN OUT_DIR: reads a story folder's game.txt,
// cast.txt and music.txt (or the built-in game's, where the folder has none)
// and writes the header the program is built with and the identity the
// packaging scripts read, or says in "file:line: message" form why not.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/storyc/story_folder.h"

namespace {

// Rewriting an unchanged header would rebuild everything that includes it.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && old == text) return true;
    in.close();
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelm-storyfolder FOLDER BUILTIN OUT_DIR\n");
        return 2;
    }
    storyc::Diagnostics diagnostics;
    storyc::FolderTables tables, builtin;
    storyc::ReadFolderTables(argv[1], argv[2], &tables, &diagnostics);
    storyc::ReadFolderTables(argv[2], argv[2], &builtin, &diagnostics);
    std::string header;
    if (!diagnostics.HasErrors()) storyc::FolderTablesHeader(tables, builtin, &header, &diagnostics);
    for (const storyc::Diagnostic& d : diagnostics.All()) std::fprintf(stderr, "%s\n", storyc::Format(d).c_str());
    if (diagnostics.HasErrors()) return 1;
    const std::filesystem::path out = argv[3];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (!WriteIfChanged(out / "kelm_story_tables.h", header) ||
        !WriteIfChanged(out / "identity.cmake", storyc::IdentityCMake(tables.identity)) ||
        !WriteIfChanged(out / "identity.sh", storyc::IdentityShell(tables.identity))) {
        std::fprintf(stderr, "kelm-storyfolder: cannot write into %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// A save in a browser page: the page's files are plain's, over its
// in-memory file system; a save is made durable by copying the saves'
// folder into the browser's storage (IndexedDB) after its rename.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/os.h"

namespace platform::os {
namespace {

// Writes the page's saves folder into the browser's storage and waits for
// the outcome: 0 when stored, else 1 (the storage keeps what it had). The
// page mounts the storage before the game starts; without it there is
// nothing to write to.
EM_ASYNC_JS(int, StoreSaves, (), {
    if (!Module.kelmSaves) return 1;
    return await new Promise(resolve => FS.syncfs(false, error => {
        if (error) console.warn('Kelm: the browser did not store the save:', error);
        resolve(error ? 1 : 0);
    }));
});

bool ReadFile(const std::string& path, std::vector<char>* bytes) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

bool WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

}  // namespace

// The page's memory and the browser's storage must agree on which file is
// the save: when the storage cannot take the new one, the old one is put
// back in memory too, and the caller hears that the write failed.
bool Replace(const std::string& from, const std::string& to) {
    std::vector<char> previous;
    const bool hadPrevious = LookAt(to).kind == FileKind::Regular && ReadFile(to, &previous);
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        errno = error.value();
        return false;
    }
    if (StoreSaves() == 0) return true;
    if (hadPrevious) {
        WriteFile(to, previous);
    } else {
        Remove(to);
    }
    errno = EIO;
    return false;
}

}  // namespace platform::os

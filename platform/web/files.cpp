// Files in a browser page: the plain standard-library files over the page's
// in-memory file system, and a save made durable by copying the saves'
// folder into the browser's storage (IndexedDB) after its rename.
//
// The page starts the game once the title's files are in and fetches the
// rest of the game's data behind the title. A game file not there yet is
// waited for: the game reads its files as it needs them and cannot be told
// "later", so the frame that asks for it waits, with the page showing the
// download's progress, and then finds it as if it had always been there.
//
// The plain Replace, LookAt and OpenForReading are taken in under other
// names, so that the rest of the plain files serve here unchanged.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/os.h"

namespace platform::os {
// Plain's own opening looks the file up by this name, with one argument.
FileLook PlainLookAt(const std::string& path, bool followLinks = true);
}  // namespace platform::os

#define Replace PlainReplace
#define LookAt PlainLookAt
#define OpenForReading PlainOpenForReading
#include "platform/plain/files.cpp"
#undef OpenForReading
#undef LookAt
#undef Replace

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

void AwaitIfStillArriving(const std::string& path) {
    if (MayStillArrive(path.c_str())) AwaitStoryData();
}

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

FileLook LookAt(const std::string& path, bool followLinks) {
    FileLook look = PlainLookAt(path, followLinks);
    if (look.kind != FileKind::Missing) return look;
    AwaitIfStillArriving(path);
    return PlainLookAt(path, followLinks);
}

int OpenForReading(const std::string& path, FileLook* look) {
    const int handle = PlainOpenForReading(path, look);
    if (handle >= 0 || look->kind != FileKind::Missing) return handle;
    AwaitIfStillArriving(path);
    return PlainOpenForReading(path, look);
}

// The page's memory and the browser's storage must agree on which file is
// the save: when the storage cannot take the new one, the old one is put
// back in memory too, and the caller hears that the write failed.
bool Replace(const std::string& from, const std::string& to) {
    std::vector<char> previous;
    const bool hadPrevious = LookAt(to).kind == FileKind::Regular && ReadFile(to, &previous);
    if (!PlainReplace(from, to)) return false;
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

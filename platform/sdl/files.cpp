// Byte-wise file reading for the story files and the save file. The readers
// ask for one byte at a time, so each open file reads ahead through stdio's
// own buffer rather than making a system call per byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/game_folders.h"
#include "platform/headless.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

// A handful of files are ever open at once (one reader at a time), so a
// small fixed table does; handle k names slot k - 1.
constexpr int kMaxFiles = 16;
// The largest lines file the story compiler makes is a few megabytes; past
// this a file is damaged, and reading it would only hold up the start.
constexpr uint64_t kMaxStoryFileBytes = 64u << 20;

struct OpenFile {
    std::FILE* stream;
    uint64_t left;  // bytes still to give: the size the file had when opened
};
OpenFile gFiles[kMaxFiles] = {};

OpenFile* FileFor(int handle) {
    if (handle < 1 || handle > kMaxFiles || gFiles[handle - 1].stream == nullptr) return nullptr;
    return &gFiles[handle - 1];
}

}  // namespace

int FileOpen(const char* sjisPath) {
    if (IsShutDown() || sjisPath == nullptr) return 0;
    for (int i = 0; i < kMaxFiles; ++i) {
        if (gFiles[i].stream != nullptr) continue;
        uint64_t size = 0;
        const int fd = files::OpenForReading(sdl::PathFromSjis(sjisPath), kMaxStoryFileBytes, &size);
        if (fd < 0) return 0;
        std::FILE* f = fdopen(fd, "rb");
        if (f == nullptr) {
            close(fd);
            return 0;
        }
        gFiles[i] = OpenFile{f, size};
        return i + 1;
    }
    return 0;
}

int FileReadByte(int file) {
    OpenFile* f = FileFor(file);
    if (f == nullptr || f->left == 0) return -1;
    // Only the game's one thread reads these files, and the story reader
    // asks for every byte one at a time: skip stdio's per-call locking.
    int c = getc_unlocked(f->stream);
    if (c == EOF) return -1;
    --f->left;
    return c;
}

void FileClose(int file) {
    OpenFile* f = FileFor(file);
    if (f == nullptr) return;
    std::fclose(f->stream);
    *f = OpenFile{};
}

int FileWrite(const char* sjisPath, const char* bytes, int length) {
    if (IsShutDown() || sjisPath == nullptr || bytes == nullptr || length < 0) return -1;
    return files::WriteWhole(sdl::PathFromSjis(sjisPath), bytes, static_cast<size_t>(length)) ? 0 : -1;
}

int FileCopy(const char* sjisFrom, const char* sjisTo) {
    if (IsShutDown() || sjisFrom == nullptr || sjisTo == nullptr) return -1;
    std::vector<unsigned char> bytes;
    if (!files::ReadWhole(sdl::PathFromSjis(sjisFrom), kMaxStoryFileBytes, &bytes)) return -1;
    const bool ok = files::WriteWhole(sdl::PathFromSjis(sjisTo),
                                      reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ok ? 0 : -1;
}

bool FindGameData() {
    const files::GameFolders folders = files::LocateGameDataHere();
    if (folders.found) {
        files::SetFolders(folders.data, folders.user);
        return true;
    }
    const std::string message = files::NoDataMessage(folders);
    std::fprintf(stderr, "%s\n", message.c_str());
    // Started from a menu or a file manager, nobody sees stderr. Without a
    // display there is nobody to show a box to, and the box would only fail.
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!headless::IsEnabled() && display)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelm", message.c_str(), nullptr);
    return false;
}

namespace sdl {

void FilesShutdown() {
    for (int i = 1; i <= kMaxFiles; ++i) FileClose(i);
}

}  // namespace sdl
}  // namespace platform

// Byte-wise file reading for the story files and the save file. The readers
// ask for one byte at a time, so each open file reads ahead through stdio's
// own buffer rather than making a system call per byte.
#include <cstdio>

#include "platform/sdl/internal.h"

namespace platform {
namespace {

// A handful of files are ever open at once (one reader at a time), so a
// small fixed table does; handle k names slot k - 1.
constexpr int kMaxFiles = 16;
std::FILE* gFiles[kMaxFiles] = {};

std::FILE* FileFor(int handle) {
    if (handle < 1 || handle > kMaxFiles) return nullptr;
    return gFiles[handle - 1];
}

}  // namespace

int FileOpen(const char* sjisPath) {
    if (IsShutDown() || sjisPath == nullptr) return 0;
    for (int i = 0; i < kMaxFiles; ++i) {
        if (gFiles[i] != nullptr) continue;
        std::FILE* f = std::fopen(sdl::PathFromSjis(sjisPath).c_str(), "rb");
        if (f == nullptr) return 0;
        gFiles[i] = f;
        return i + 1;
    }
    return 0;
}

int FileReadByte(int file) {
    std::FILE* f = FileFor(file);
    if (f == nullptr) return -1;
    // Only the game's one thread reads these files, and the story reader
    // asks for every byte one at a time: skip stdio's per-call locking.
    int c = getc_unlocked(f);
    return c == EOF ? -1 : c;
}

void FileClose(int file) {
    std::FILE* f = FileFor(file);
    if (f == nullptr) return;
    std::fclose(f);
    gFiles[file - 1] = nullptr;
}

namespace sdl {

void FilesShutdown() {
    for (int i = 1; i <= kMaxFiles; ++i) FileClose(i);
}

}  // namespace sdl
}  // namespace platform

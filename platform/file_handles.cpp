// Byte-wise file reading for the story files and the save file. The readers
// ask for one byte at a time (a full lines file is some 17 million calls), so
// each open file reads ahead into a buffer of its own, large enough to keep
// system calls rare and small enough to stay in the cache, and nearly every
// byte is an array read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/file_access.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "platform/sjis.h"

namespace platform {
namespace {

// A handful of files are ever open at once (one reader at a time), so a
// small fixed table does; handle k names slot k - 1.
constexpr int kMaxFiles = 16;
// The largest lines file the story compiler makes is a few megabytes; past
// this a file is damaged, and reading it would only hold up the start.
constexpr uint64_t kMaxStoryFileBytes = 64u << 20;

constexpr size_t kReadAhead = 64 * 1024;

// All zero when closed, so the table starts in zeroed memory and the pages
// of slots never used are never touched.
struct OpenFile {
    bool open;
    int fd;
    uint64_t left;  // bytes still to read: the size the file had when opened
    size_t next;    // into ahead[0, filled)
    size_t filled;
    unsigned char ahead[kReadAhead];
};
OpenFile gFiles[kMaxFiles];
// Set by the window's phases: a shut-down platform opens and writes nothing.
bool gShutDown = false;

// Reads at most `most` of the bytes still to read into `into`: how many, 0
// at the end (also when the file has shrunk since it was opened), -1 on an
// error.
ptrdiff_t ReadSome(OpenFile& f, unsigned char* into, size_t most) {
    const size_t want = f.left < most ? static_cast<size_t>(f.left) : most;
    if (want == 0) return 0;
    const ptrdiff_t n = os::Read(f.fd, into, want);
    if (n == 0) f.left = 0;
    if (n > 0) f.left -= static_cast<uint64_t>(n);
    return n;
}

// The slow path of FileReadByte: false at the end of the file or on an error.
bool Refill(OpenFile& f) {
    const ptrdiff_t n = ReadSome(f, f.ahead, kReadAhead);
    if (n <= 0) return false;
    f.next = 0;
    f.filled = static_cast<size_t>(n);
    return true;
}

OpenFile* FileFor(int handle) {
    if (handle < 1 || handle > kMaxFiles || !gFiles[handle - 1].open) return nullptr;
    return &gFiles[handle - 1];
}

}  // namespace

int FileOpen(const char* sjisPath) {
    if (gShutDown || sjisPath == nullptr) return 0;
    for (int i = 0; i < kMaxFiles; ++i) {
        if (gFiles[i].open) continue;
        uint64_t size = 0;
        const int fd = files::OpenForReading(PathFromSjis(sjisPath), kMaxStoryFileBytes, &size);
        if (fd < 0) return 0;
        OpenFile& f = gFiles[i];
        f.open = true;
        f.fd = fd;
        f.left = size;
        f.next = f.filled = 0;
        return i + 1;
    }
    return 0;
}

namespace {

// FileReadByte once its buffer is used up: a call of its own, so that the
// per-byte path saves no registers.
[[gnu::noinline]] int ReadAfterRefill(int file) {
    OpenFile* f = FileFor(file);
    if (f == nullptr || !Refill(*f)) return -1;
    return f->ahead[f->next++];
}

}  // namespace

int FileReadByte(int file) {
    // A closed slot has nothing read ahead, so only the slow path needs to
    // know whether the handle is open.
    if (static_cast<unsigned>(file - 1) < kMaxFiles) {
        OpenFile& f = gFiles[file - 1];
        if (f.next < f.filled) return f.ahead[f.next++];
    }
    return ReadAfterRefill(file);
}

int FileRead(int file, unsigned char* buffer, int size) {
    OpenFile* f = FileFor(file);
    if (f == nullptr || buffer == nullptr || size < 0) return -1;
    if (f->next == f->filled) {
        // A large request skips the read-ahead and its copy.
        if (static_cast<size_t>(size) >= kReadAhead)
            return static_cast<int>(ReadSome(*f, buffer, static_cast<size_t>(size)));
        const ptrdiff_t n = ReadSome(*f, f->ahead, kReadAhead);
        if (n <= 0) return static_cast<int>(n);
        f->next = 0;
        f->filled = static_cast<size_t>(n);
    }
    const size_t held = f->filled - f->next;
    const size_t n = held < static_cast<size_t>(size) ? held : static_cast<size_t>(size);
    std::memcpy(buffer, f->ahead + f->next, n);
    f->next += n;
    return static_cast<int>(n);
}

void FileClose(int file) {
    OpenFile* f = FileFor(file);
    if (f == nullptr) return;
    os::Close(f->fd);
    f->open = false;
    f->fd = 0;
    f->left = 0;
    f->next = f->filled = 0;
}

int FileWrite(const char* sjisPath, const char* bytes, int length) {
    if (gShutDown || sjisPath == nullptr || bytes == nullptr || length < 0) return -1;
    return files::WriteWhole(PathFromSjis(sjisPath), bytes, static_cast<size_t>(length)) ? 0 : -1;
}

int FileCopy(const char* sjisFrom, const char* sjisTo) {
    if (gShutDown || sjisFrom == nullptr || sjisTo == nullptr) return -1;
    std::vector<unsigned char> bytes;
    if (!files::ReadWhole(PathFromSjis(sjisFrom), kMaxStoryFileBytes, &bytes)) return -1;
    const bool ok = files::WriteWhole(PathFromSjis(sjisTo),
                                      reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ok ? 0 : -1;
}

namespace files {

void SetShutDown(bool down) { gShutDown = down; }

void CloseAllHandles() {
    for (int i = 1; i <= kMaxFiles; ++i) FileClose(i);
}

}  // namespace files
}  // namespace platform

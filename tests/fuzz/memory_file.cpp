/*
 * Implements the platform's file calls over a single file held in memory. SetMemoryFile sets its
 * path and bytes, FileOpen rewinds and marks it open, both reads advance the same position, and
 * FileClose clears the mark that OpenMemoryFiles reports. Pictures, sounds and writes just report
 * failure.
 */
#include "tests/fuzz/memory_file.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstring>

namespace {

const char* gPath = "";
const uint8_t* gData = nullptr;
size_t gSize = 0;
size_t gPosition = 0;
int gOpen = 0;

constexpr int MemoryHandle = 1;

}  // namespace

// Only the pointers are kept, so the path and the bytes must outlive the reading.
void SetMemoryFile(const char* path, const uint8_t* data, size_t size) {
    gPath = path;
    gData = data;
    gSize = size;
}

int OpenMemoryFiles() { return gOpen; }

namespace platform {

int FileOpen(const char* sjisPath) {
    // One open at a time: until FileClose, a second one fails with 0, even for the right path.
    if (std::strcmp(sjisPath, gPath) != 0 || gOpen != 0) return 0;
    gPosition = 0;
    gOpen = 1;
    return MemoryHandle;
}

int FileReadByte(int file) {
    if (file != MemoryHandle || gOpen == 0 || gPosition >= gSize) return -1;
    // Bytes come back as 0 to 255, so 0xFF is never mistaken for the -1 at the end.
    return gData[gPosition++];
}

int FileRead(int file, unsigned char* buffer, int size) {
    if (file != MemoryHandle || gOpen == 0 || buffer == nullptr || size < 0) return -1;
    // A few bytes at a time, so that fields and records cross the reads.
    const size_t n = std::min({static_cast<size_t>(size), gSize - gPosition, size_t{7}});
    // At the end n is 0, and so is the result, not -1. A ten-byte file asked for whole arrives as
    // 7, then 3.
    std::memcpy(buffer, gData + gPosition, n);
    gPosition += n;
    return static_cast<int>(n);
}

void FileClose(int file) {
    if (file == MemoryHandle) gOpen = 0;
}

int LoadPicture(const char*) { return -1; }

int LoadDividedPicture(const char*, int count, int, int, int, int, int* out) {
    for (int k = 0; k < count; ++k) out[k] = -1;
    return -1;
}

int LoadSound(const char*, int) { return -1; }

void SetLoopPositionMs(int, int) {}

// Saving is not fuzzed: the readers are.
int FileWrite(const char*, const char*, int) { return -1; }
int FileCopy(const char*, const char*) { return -1; }
void DebugPrint(const char*) {}

}  // namespace platform

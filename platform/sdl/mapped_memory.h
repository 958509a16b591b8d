// Memory taken straight from the system for the pictures: files mapped
// rather than read, and pixel buffers in huge pages.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_access.h"

namespace platform::sdl {

// Decoded pixels straight from the system, in huge pages where it gives
// them: a sheet is 26 MB, and faulting it in 4 KB at a time cost more than
// decoding it on the machines we measured.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer() { Free(); }
    bool Allocate(size_t bytes) {
        Free();
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        madvise(p, bytes, MADV_HUGEPAGE);
        data_ = static_cast<unsigned char*>(p);
        bytes_ = bytes;
        return true;
    }
    void Free() {
        if (data_ != nullptr) munmap(data_, bytes_);
        data_ = nullptr;
        bytes_ = 0;
    }
    unsigned char* data() const { return data_; }

private:
    unsigned char* data_ = nullptr;
    size_t bytes_ = 0;
};

// A picture file mapped rather than read: the load costs nothing, and the
// pages come in on the thread that decodes them. (A file cut short while the
// game runs would fault; the game's data does not change under it.) The
// file must be regular and at most maxBytes long; the game's largest sheet
// is a few megabytes as a file.
constexpr uint64_t kMaxPictureFileBytes = 64u << 20;

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Close(); }
    bool Open(const std::string& path, uint64_t maxBytes = kMaxPictureFileBytes) {
        Close();
        uint64_t size = 0;
        int fd = files::OpenForReading(path, maxBytes, &size);
        if (fd < 0) return false;
        void* p = MAP_FAILED;
        if (size > 0) p = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (p == MAP_FAILED) return false;
        data_ = static_cast<const unsigned char*>(p);
        size_ = static_cast<size_t>(size);
        return true;
    }
    void Close() {
        if (data_ != nullptr) munmap(const_cast<unsigned char*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform::sdl

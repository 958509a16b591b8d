// Picture files mapped rather than read.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_access.h"

namespace platform::sdl {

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
    // False for a file that cannot be a picture. `problem` then says why in a
    // few words, or is left empty when the file reader has already said so
    // (a pipe, a device, a folder, a file past maxBytes).
    bool Open(const std::string& path, std::string* problem,
              uint64_t maxBytes = kMaxPictureFileBytes) {
        Close();
        problem->clear();
        uint64_t size = 0;
        struct stat st;
        const int fd = files::OpenForReading(path, maxBytes, &size);
        if (fd < 0) {
            if (stat(files::ForReading(path).c_str(), &st) != 0 && errno == ENOENT) *problem = "missing";
            return false;
        }
        void* p = MAP_FAILED;
        *problem = size > 0 ? "cannot be read" : "empty";
        if (size > 0) p = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (p == MAP_FAILED) return false;
        problem->clear();
        data_ = static_cast<const unsigned char*>(p);
        size_ = static_cast<size_t>(size);
        return true;
    }
    void Close() {
        if (data_ != nullptr) munmap(const_cast<unsigned char*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
    // Lets go of the pages read so far; they come back from the page cache
    // when they are read again.
    void Evict() {
        if (data_ != nullptr) madvise(const_cast<unsigned char*>(data_), size_, MADV_DONTNEED);
    }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform::sdl

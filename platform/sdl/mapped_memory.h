// Picture files mapped rather than read.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace platform::sdl {

// A picture file mapped rather than read: the load costs nothing, and the
// pages come in on the thread that decodes them. (A file cut short while the
// game runs would fault; the game's data does not change under it.)
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Close(); }
    // False, with the reason in a few words, for a file that is missing,
    // empty, or not a regular file (a pipe would block the open, a device
    // never end).
    bool Open(const std::string& path, std::string* problem) {
        Close();
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            *problem = errno == ENOENT ? "missing" : "cannot be opened";
            return false;
        }
        struct stat st;
        void* p = MAP_FAILED;
        *problem = "not a regular file";
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            *problem = st.st_size > 0 ? "cannot be read" : "empty";
            if (st.st_size > 0)
                p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        }
        close(fd);
        if (p == MAP_FAILED) return false;
        problem->clear();
        data_ = static_cast<const unsigned char*>(p);
        size_ = static_cast<size_t>(st.st_size);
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

// The pixels of a frame decoded ahead, in pages of their own.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <utility>

namespace platform::sdl {

// Mapped rather than taken from malloc: a frame is about a megabyte, made on
// the worker's thread and freed on the drawing thread. From malloc it would
// either stay in the worker's arena once freed, or, once malloc has raised
// its mmap threshold past a megabyte after the first such free, come from
// the heap and leave it in pieces. Mapped pages go back to the system the
// moment the frame is freed, and come zeroed without a pass of memset.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    PixelBuffer(PixelBuffer&& other) noexcept { *this = std::move(other); }
    PixelBuffer& operator=(PixelBuffer&& other) noexcept {
        if (this != &other) {
            Free();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~PixelBuffer() { Free(); }

    // False when the system has no memory for it; the buffer is then empty.
    bool Allocate(size_t bytes) {
        if (bytes == size_ && data_ != nullptr) return true;
        Free();
        if (bytes == 0) return true;
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        data_ = static_cast<unsigned char*>(p);
        size_ = bytes;
        return true;
    }
    void Free() {
        if (data_ != nullptr) munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }
    unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform::sdl

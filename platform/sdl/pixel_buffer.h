// The pixels of a frame decoded ahead.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace platform::sdl {

// Taken on the drawing thread when the frame is asked for, from the heap the
// textures come from, where a freed frame's pages (already faulted in, and
// large pages where the heap has them) serve the next one. Taken on the
// worker's thread they would come from its own arena: fresh pages, a fault
// each, every one a trip through the hypervisor on a virtual machine. Not
// cleared: every byte is decoded into before it is read.
class PixelBuffer {
public:
    // False when there is no memory for it; the buffer is then empty.
    bool Allocate(size_t bytes) {
        data_.reset(new (std::nothrow) unsigned char[bytes]);
        return data_ != nullptr;
    }
    void Free() { data_.reset(); }
    unsigned char* data() const { return data_.get(); }

private:
    std::unique_ptr<unsigned char[]> data_;
};

}  // namespace platform::sdl

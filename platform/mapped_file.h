// A whole file as read-only memory: mapped where the system can, copied to
// the heap where it cannot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The game's largest picture sheet is a few megabytes as a file.
constexpr uint64_t kMaxMappedFileBytes = 64u << 20;

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Close(); }
    // False for a regular file of more than maxBytes, or one that cannot be
    // opened or read. `problem` then says why in a few words ("missing",
    // "empty", "cannot be read"), or is left empty when the file reader has
    // already said so (a pipe, a device, a folder, a file past maxBytes).
    // An empty file opens when allowEmpty, as no bytes.
    bool Open(const std::string& utf8Path, std::string* problem, uint64_t maxBytes = kMaxMappedFileBytes,
              bool allowEmpty = false);
    void Close();
    // Lets go of the pages read so far; they come back from the page cache
    // when they are read again. A copy stays as it is.
    void Evict();
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    bool mapped() const { return mapped_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace platform

#include "platform/mapped_file.h"

#include "platform/file_access.h"
#include "platform/os.h"

namespace platform {
namespace {

// AddressSanitizer cannot see reads of a mapping, so its builds copy the file
// to the heap, where a read past the end is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapFiles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapFiles = false;
#else
constexpr bool kMapFiles = true;
#endif
#else
constexpr bool kMapFiles = true;
#endif

}  // namespace

bool MappedFile::Open(const std::string& utf8Path, std::string* problem, uint64_t maxBytes, bool allowEmpty) {
    Close();
    problem->clear();
    uint64_t size = 0;
    const int handle = files::OpenForReading(utf8Path, maxBytes, &size);
    if (handle < 0) {
        if (os::LookAt(files::ForReading(utf8Path)).kind == os::FileKind::Missing) *problem = "missing";
        return false;
    }
    if (size == 0) {
        os::Close(handle);
        if (!allowEmpty) *problem = "empty";
        return allowEmpty;
    }
    const size_t bytes = static_cast<size_t>(size);
    // A mapping costs nothing to open, and its pages come in on the thread
    // that reads them; a copy reads the whole file now.
    data_ = kMapFiles ? os::Map(handle, bytes) : nullptr;
    mapped_ = data_ != nullptr;
    if (!mapped_) {
        auto copy = std::make_unique<unsigned char[]>(bytes);
        size_t got = 0;
        while (got < bytes) {
            const ptrdiff_t n = os::Read(handle, copy.get() + got, bytes - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == bytes) data_ = copy.release();
    }
    os::Close(handle);
    if (data_ == nullptr) {
        *problem = "cannot be read";
        return false;
    }
    size_ = bytes;
    return true;
}

void MappedFile::Close() {
    if (mapped_)
        os::Unmap(data_, size_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
}

void MappedFile::Evict() {
    if (mapped_) os::DropMappedPages(data_, size_);
}

}  // namespace platform

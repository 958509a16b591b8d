#include "platform/table_clear.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace platform {

void ClearTable(void* table, size_t bytes) {
    static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(table);
    const uintptr_t end = start + bytes;
    const uintptr_t firstPage = (start + kPage - 1) & ~(kPage - 1);
    const uintptr_t lastPage = end & ~(kPage - 1);
    // A table smaller than a couple of pages is cleared as it is; so is any
    // part madvise refuses.
    if (lastPage <= firstPage + kPage ||
        madvise(reinterpret_cast<void*>(firstPage), lastPage - firstPage, MADV_DONTNEED) != 0) {
        std::memset(table, 0, bytes);
        return;
    }
    std::memset(table, 0, firstPage - start);
    std::memset(reinterpret_cast<void*>(lastPage), 0, end - lastPage);
}

}  // namespace platform

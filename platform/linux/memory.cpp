#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/os.h"

namespace platform::os {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// The largest block glibc will take from the heap rather than map on its own.
constexpr int kMostFromHeap = 32 << 20;
// How much the heap grows by, past what a block needs, once the region is used up.
constexpr int kLaterGrowth = 4 << 20;

bool gTried = false;
bool gMade = false;
void* volatile gGrowingBlock = nullptr;
uintptr_t gRegionStart = 0, gRegionEnd = 0;
// Where the pages faulted in ahead of use end; only the game's thread moves it.
uintptr_t gWarmedEnd = 0;
// The warm-up's thread is detached: a joinable thread left at exit (Xlib
// exits the process when the display goes) would abort it.
std::atomic<bool> gWarming{false};

// Faults in [gWarmedEnd, end) on a thread of its own, unless one is busy.
// Faulting in leaves every byte as it is, so blocks the game takes from the
// range meanwhile are safe; a system without the call, or without a thread
// to spare, goes without.
void WarmUpTo(uintptr_t end) {
    end = std::min(gRegionEnd, (end + kLargePage - 1) & ~(kLargePage - 1));
    if (end <= gWarmedEnd || gWarming) return;
    gWarming = true;
    try {
        std::thread([start = gWarmedEnd, end] {
            madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
            gWarming = false;
            gWarming.notify_all();
        }).detach();
        gWarmedEnd = end;
    } catch (const std::system_error&) {
        gWarming = false;
    }
}

}  // namespace

// The first touch of every 4 KiB page costs a fault; on a virtual machine it
// costs a trip through the hypervisor too (about 12 us here, against 0.3 us
// a page for a 2 MiB page), so at start-up, where every picture is new
// memory, faults were a third of the CPU to the first scene frame.
bool UseLargePagesForHeap(size_t bytes) {
    if (gTried) return gMade;
    gTried = true;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    (void)bytes;
    return false;
#else
    // Blocks up to 32 MiB come from the heap, where a freed picture's pages
    // (already faulted in) serve the next one; a block mapped on its own is
    // unmapped when freed, and its successor faults in fresh pages again.
    // The top of the heap is kept rather than trimmed, for the same reason.
    if (mallopt(M_MMAP_THRESHOLD, kMostFromHeap) == 0) return false;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes) + kMostFromHeap);
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    // A block larger than the free top of the heap makes it grow, by the
    // pad on top of the block.
    const size_t growingBlock = mallinfo2().keepcost + (64 << 10);
    if (growingBlock >= static_cast<size_t>(kMostFromHeap)) return false;
    char* before = static_cast<char*>(sbrk(0));
    // Kept in a volatile so that the compiler does not drop the pair of calls.
    gGrowingBlock = std::malloc(growingBlock);
    char* after = static_cast<char*>(sbrk(0));
    std::free(gGrowingBlock);
    gGrowingBlock = nullptr;
    mallopt(M_TOP_PAD, kLaterGrowth);
    // Only what the heap just grew by is marked, and only if it grew at all
    // (a heap that is not glibc's leaves the program break where it was).
    if (before == reinterpret_cast<char*>(-1) || after - before < static_cast<ptrdiff_t>(bytes)) return false;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(after) & ~(kLargePage - 1);
    gMade = end > start && madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
    if (gMade) gRegionStart = gWarmedEnd = start, gRegionEnd = end;
    return gMade;
#endif
}

void WarmLargePagesInBackground(size_t bytes) {
    if (gMade && gWarmedEnd == gRegionStart) WarmUpTo(gRegionStart + bytes);
}

void KeepLargePagesWarmAhead(size_t bytes) {
    if (!gMade || gWarming) return;
    // Below the top of the heap every page has been used already.
    const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
    if (top + bytes > gWarmedEnd) WarmUpTo(top + bytes);
}

void WaitForWarmLargePages() {
    gWarming.wait(true);
}

}  // namespace platform::os

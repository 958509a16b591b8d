// Large blocks come from one heap region marked for 2 MiB pages, so that the
// pictures' memory is faulted in a large page at a time and reused once freed.
#include "platform/os.h"
#include "platform/mapped_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The name and flags of the mapping that holds `address`, from /proc/self/smaps.
struct Mapping {
    std::string name, flags;
};

Mapping MappingHolding(const void* address) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    Mapping found;
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (smaps == nullptr) return found;
    char line[512];
    bool inside = false;
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        unsigned long start = 0, end = 0;
        char name[256] = "";
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %255s", &start, &end, name) >= 2 &&
            std::strchr(line, '-') < std::strchr(line, ' ')) {
            inside = at >= start && at < end;
            if (inside) found.name = name;
        } else if (inside && std::strncmp(line, "VmFlags:", 8) == 0) {
            found.flags = line + 8;
        }
    }
    std::fclose(smaps);
    return found;
}

TEST(LargePages, BigBlocksComeFromTheHeapRegionMarkedForLargePages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
#endif
    ASSERT_TRUE(platform::os::UseLargePagesForHeap(size_t{64} << 20));
    // Only the first call acts; later ones report what it did.
    EXPECT_TRUE(platform::os::UseLargePagesForHeap(size_t{64} << 20));

    // 4 MiB: glibc would map such a block on its own and unmap it when freed.
    std::vector<unsigned char> picture(size_t{4} << 20, 1);
    // Its last byte: the region starts at the first 2 MiB boundary past the
    // heap as it was, where the block's first bytes may still lie.
    const Mapping mapping = MappingHolding(picture.data() + picture.size() - 1);
    EXPECT_EQ(mapping.name, "[heap]");
    EXPECT_NE(mapping.flags.find(" hg"), std::string::npos) << "flags:" << mapping.flags;

    // Freed and asked for again, it comes back where it was, pages and all.
    const unsigned char* first = picture.data();
    picture = {};
    picture.assign(size_t{4} << 20, 2);
    EXPECT_EQ(picture.data(), first);
}

// How many of the 4 KiB pages in [from, from + bytes) are in memory.
size_t ResidentPages(const unsigned char* from, size_t bytes) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    std::vector<unsigned char> resident(bytes / page);
    if (mincore(reinterpret_cast<void*>(start), resident.size() * page, resident.data()) != 0) return 0;
    size_t count = 0;
    for (unsigned char r : resident) count += r & 1;
    return count;
}

TEST(LargePages, TheRegionsStartIsFaultedInAheadOfUse) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
#endif
    ASSERT_TRUE(platform::os::UseLargePagesForHeap(size_t{64} << 20));
    platform::os::WarmLargePagesInBackground(size_t{16} << 20);
    platform::os::WaitForWarmLargePages();

    // A block taken from the region and never written: its pages are only in
    // memory if the warm-up put them there. Its first 6 MiB may have been
    // written by another test's blocks.
    constexpr size_t kMiB = size_t{1} << 20;
    unsigned char* block = static_cast<unsigned char*>(std::malloc(12 * kMiB));
    ASSERT_NE(block, nullptr);
    const size_t pages = 4 * kMiB / static_cast<size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(ResidentPages(block + 6 * kMiB, 4 * kMiB), pages);
    std::free(block);
}

TEST(LargePages, PagesAheadOfTheHeapsTopAreFaultedInAsItGrows) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
#endif
    ASSERT_TRUE(platform::os::UseLargePagesForHeap(size_t{64} << 20));
    // Past whatever a warm-up at the start covered.
    constexpr size_t kMiB = size_t{1} << 20;
    unsigned char* below = static_cast<unsigned char*>(std::malloc(24 * kMiB));
    ASSERT_NE(below, nullptr);
    platform::os::KeepLargePagesWarmAhead(4 * kMiB);
    platform::os::WaitForWarmLargePages();

    // The top of the heap, just past the block: not handed out, never written.
    const size_t pages = 2 * kMiB / static_cast<size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(ResidentPages(below + 25 * kMiB, 2 * kMiB), pages);
    std::free(below);
}

// The font and the pictures are mapped, not copied: a copy costs the whole
// file in fresh memory at the load, and the game scene's first frame paid
// for it. The mapping is read-only and shared with the page cache, so its
// name in smaps is the file's own.
TEST(MappedFiles, AreMappedFromTheFileAndReadAlikeAfterAnEviction) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer builds copy files, to see reads past their end";
#endif
    TempFolder t;
    std::string bytes(3 << 20, 'k');
    bytes[(3 << 20) - 1] = 'z';
    t.Write("sheet.png", bytes);
    platform::MappedFile file;
    std::string problem;
    ASSERT_TRUE(file.Open(t / "sheet.png", &problem)) << problem;
    EXPECT_TRUE(file.mapped());
    EXPECT_EQ(MappingHolding(file.data()).name, t / "sheet.png");
    ASSERT_EQ(file.size(), bytes.size());
    file.Evict();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), file.size()), bytes);
}

}  // namespace

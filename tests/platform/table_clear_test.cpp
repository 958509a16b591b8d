// Clearing large tables by handing their pages back must leave exactly the
// table zeroed: every byte of it, whatever its alignment, and nothing beside it.
#include "platform/table_clear.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

constexpr size_t kArena = 64 * 4096 + 123;
// Static like the game's tables, so the pages start zeroed and unmapped.
unsigned char gArena[kArena];

TEST(ClearTable, ZeroesTheTableAndNothingBesideIt) {
    struct Case {
        size_t offset, bytes;
    } cases[] = {
        {0, 0},          {0, 1},          {5, 17},         {4096, 4096},   {4095, 4098},
        {1, 3 * 4096},   {777, 20 * 4096 + 5}, {0, kArena},  {3, kArena - 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", " << c.bytes << " bytes");
        std::memset(gArena, 0xA5, kArena);
        platform::ClearTable(gArena + c.offset, c.bytes);
        size_t wrong = 0, first = kArena;
        for (size_t i = 0; i < kArena; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.bytes;
            if (gArena[i] != (inside ? 0 : 0xA5)) {
                ++wrong;
                if (first == kArena) first = i;
            }
        }
        EXPECT_EQ(wrong, 0u) << "first wrong byte at " << first;
    }
}

}  // namespace

// Clearing the game's large fixed tables without touching their untouched
// pages.
#pragma once

#include <cstddef>

namespace platform {

// Sets `bytes` bytes at `table` to zero. The whole pages inside are handed
// back to the system, which gives them back zeroed when they are next used,
// so clearing a table costs what of it has been written since, not its size:
// the lines table is 30 MB, and writing it all only to clear it faulted in
// every page at start-up. Only for memory that is the program's own, zeroed
// at start (globals and statics): never for a mapped file.
void ClearTable(void* table, size_t bytes);

}  // namespace platform

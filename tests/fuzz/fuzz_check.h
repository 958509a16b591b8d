// What every fuzz target asserts after a reading, beyond what the
// sanitizers see: an abort here is a finding like any other crash.
#pragma once

#include "tests/fuzz/memory_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A text destination always ends inside itself.
template <size_t N>
void CheckTerminated(const char (&text)[N], const char* what) {
    FuzzCheck(std::memchr(text, '\0', N) != nullptr, what);
}

inline void CheckClosed() { FuzzCheck(OpenMemoryFiles() == 0, "the reader left its file open"); }

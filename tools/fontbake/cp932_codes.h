// Which Shift-JIS codes the baked font covers, and what Unicode character
// each of them is.
#pragma once

#include <cstdint>
#include <vector>

namespace fontbake {

struct CodePoint {
    uint16_t sjis;     // a single byte as itself, a double byte as lead << 8 | trail
    char32_t unicode;
};

// Every character of code page 932 that the C library's "CP932" converter
// maps, in ascending Shift-JIS order. Empty when the converter is missing.
std::vector<CodePoint> Cp932CodePoints();

}  // namespace fontbake

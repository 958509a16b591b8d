// Reads a PNG file's pixels, so a test can compare what the screen shows
// with the picture it was drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    bool hasAlpha = false;      // the file's own colour type
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA, row by row
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
    long Rgb(int x, int y) const { return static_cast<long>(At(x, y) >> 8); }
    int Alpha(int x, int y) const { return static_cast<int>(At(x, y) & 0xFF); }
};

// false when the file cannot be read as PNG.
bool ReadPng(const std::string& path, PngPixels* out);

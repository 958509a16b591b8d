// Reading back what the generator wrote: PNG pixels and decoded Ogg Vorbis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen_test {

struct Picture {
    int width = 0, height = 0;
    bool hasAlpha = false;          // the file's own colour type
    std::vector<uint8_t> rgba;      // always expanded to 8-bit RGBA
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// False when the file is missing or not a PNG. Read by the tests' one PNG
// reader (tests/support), laid out as bytes for the generator's checks.
bool ReadPng(const std::string& path, Picture* out);

struct Sound {
    int rate = 0, channels = 0;
    long serial = 0;
    std::vector<float> samples;  // the first channel
};

bool DecodeOgg(const std::string& path, Sound* out);
bool DecodeOgg(const std::vector<uint8_t>& bytes, Sound* out);

// How far the step from the last sample of `s` to sample `loopAt` stands out
// from the steps around both ends: the join's step divided by the largest
// sample-to-sample step within `window` samples on either side. A seamless
// join stays near or below 1; a click stands far above it.
double JoinStepRatio(const std::vector<float>& s, size_t loopAt, size_t window);

}  // namespace resgen_test

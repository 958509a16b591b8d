/*
 * Builds a picture from a colour function, or a quiet sine tone, completely in memory, then
 * encodes it and writes it to the given path. Both functions report failure by returning false,
 * which callers assert on. The sound writer opens its file with fopen, so the directory must
 * already exist.
 */
#include "tests/story/media_files.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/png_write.h"
#include "tools/ogg/ogg_encoder.h"

bool WriteTestPng(const std::string& path, int width, int height,
                  const std::function<uint32_t(int x, int y)>& colour) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c >> 24;
            p[1] = c >> 16;
            p[2] = c >> 8;
            p[3] = c;
        }
    }
    return platform::WritePng(path, width, height, platform::PngFormat::Rgba, pixels.data());
}

bool WriteTestOgg(const std::string& path, double seconds) {
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    const std::vector<unsigned char> bytes = ogg::EncodeVorbis(samples, 1, kRate, 0.1f, 1);
    if (bytes.empty()) return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // its own result counts.
    return std::fclose(out) == 0 && written;
}

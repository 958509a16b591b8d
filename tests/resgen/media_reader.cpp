/*
 * Turns generated PNG and Ogg data into plain arrays that the tests can compare, and measures how
 * sharply a looped sound steps at its join. The PNG side repacks pixels that the shared reader has
 * already decoded. The Ogg side lets vorbisfile pull bytes from memory through a read callback and
 * a cursor; the path overload loads the file and hands it to the in-memory one.
 */
#include "tests/resgen/media_reader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/support/png_pixels.h"

namespace resgen_test {

bool ReadPng(const std::string& path, Picture* out) {
    PngPixels pixels;
    if (!::ReadPng(path, &pixels)) return false;
    out->width = pixels.width;
    out->height = pixels.height;
    out->hasAlpha = pixels.hasAlpha;
    out->rgba.resize(pixels.rgba.size() * 4);
    // Red sits in the top byte, so shifts of 24, 16, 8 and 0 give r, g, b, a: 0xFF000080 becomes
    // 255, 0, 0, 128.
    for (size_t i = 0; i < pixels.rgba.size(); ++i)
        for (int c = 0; c < 4; ++c) out->rgba[i * 4 + c] = static_cast<uint8_t>(pixels.rgba[i] >> (24 - 8 * c));
    return true;
}

namespace {

struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

size_t Read(void* dst, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // Clamped to what is left, so at the end the callback returns 0, which vorbisfile takes as end
    // of file.
    const size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(dst, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

}  // namespace

bool DecodeOgg(const std::vector<uint8_t>& bytes, Sound* out) {
    Memory memory{&bytes};
    // With no seek callback vorbisfile treats the source as a forward stream; with no close
    // callback the bytes stay the caller's.
    const ov_callbacks callbacks{Read, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    out->rate = static_cast<int>(info->rate);
    out->channels = info->channels;
    out->serial = ov_serialnumber(&vf, -1);
    out->samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A gap or damaged data fails the whole decode, though `out` keeps the samples gathered so
        // far.
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        out->samples.insert(out->samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return true;
}

bool DecodeOgg(const std::string& path, Sound* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeOgg(bytes, out);
}

double JoinStepRatio(const std::vector<float>& s, size_t loopAt, size_t window) {
    const size_t n = s.size();
    const double join = std::abs(s[loopAt] - s[n - 1]);
    // The floor keeps the division defined for a flat signal: silence gives 0 / 1e-9 = 0. The
    // caller must keep both `window` and `loopAt + window` within the sample count.
    double largest = 1e-9;
    for (size_t i = n - window; i + 1 < n; ++i) largest = std::max<double>(largest, std::abs(s[i + 1] - s[i]));
    for (size_t i = loopAt; i + 1 < loopAt + window; ++i) largest = std::max<double>(largest, std::abs(s[i + 1] - s[i]));
    return join / largest;
}

}  // namespace resgen_test

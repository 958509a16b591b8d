/*
 * Turns a list of tones into interleaved float samples, passes them to the Vorbis encoder with
 * fixed settings, and writes byte vectors to disk.
 */
#include "tests/platform/audio_tones.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/ogg/ogg_encoder.h"

namespace kelm_test {

std::vector<float> MakeTones(const ToneSound& sound) {
    std::vector<float> out;
    for (auto [hz, seconds] : sound.tones) {
        // Rounding keeps 0.1 s at 44100 Hz at 4410 frames even if the product lands just below it.
        const long frames = std::lround(seconds * sound.rate);
        for (long i = 0; i < frames; ++i) {
            const float v = static_cast<float>(
                sound.amplitude * std::sin(2.0 * std::numbers::pi * hz * i / sound.rate));
            out.push_back(v);
            for (int c = 1; c < sound.channels; ++c) out.push_back(-v);
        }
    }
    return out;
}

std::vector<unsigned char> EncodeTones(const ToneSound& sound) {
    return ogg::EncodeVorbis(MakeTones(sound), sound.channels, sound.rate, 0.5f, 20240601);
}

ToneSound TwoTones(int rate, int channels) {
    ToneSound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.tones = {{440.0, 0.5}, {1320.0, 0.5}};
    return sound;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector may have no data pointer, and fwrite must not see one.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace kelm_test

// Test sounds made on the spot: tones encoded to Ogg Vorbis by the resource
// generator's encoder, so the tests need no sound files and always hear the
// same bytes (the stream serial number is fixed).
#pragma once

#include <string>
#include <vector>

namespace kelm_test {

struct ToneSound {
    int rate = 44100;
    int channels = 2;
    double amplitude = 0.5;
    // One tone after the other, each as {frequency in Hz, seconds}.
    std::vector<std::pair<double, double>> tones;
};

// Left carries the tone; a second channel carries it inverted, so a test can
// tell the channels apart. Each tone starts at phase 0.
std::vector<float> MakeTones(const ToneSound& sound);
// The tones as a complete Ogg Vorbis file.
std::vector<unsigned char> EncodeTones(const ToneSound& sound);

// The two-tone sound most tests use: 0.5 s of 440 Hz, then 0.5 s of 1320 Hz.
// Both tones hold whole cycles, so the end joins the 500 ms point smoothly.
ToneSound TwoTones(int rate = 44100, int channels = 2);

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace kelm_test

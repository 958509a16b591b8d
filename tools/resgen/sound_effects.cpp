// The two typing sounds: A is a quick run of keys on a keyboard, B a
// typewriter's heavier strikes ending in the carriage bell.
#include <algorithm>
#include <cmath>

#include "tools/ogg/ogg_encoder.h"
#include "tools/resgen/pictures.h"
#include "tools/resgen/random.h"
#include "tools/resgen/synth.h"

namespace resgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One key: a bright click of filtered noise over a short, low knock of the
// key hitting bottom.
void Key(std::vector<float>& out, double at, float weight, float pitch, uint32_t seed) {
    Random rng(seed);
    const int start = static_cast<int>(at * kSampleRate);
    const int length = kSampleRate / 12;
    float low = 0;
    // Adds into the buffer, so keys that overlap mix, and stops at its end.
    for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float n = rng.Range(-1, 1);
        // Follows the slow part of the noise; subtracting it below leaves the bright part for the
        // click, which dies several times faster than the knock.
        low += 0.35f * (n - low);
        const float click = (n - low) * std::exp(-t * 420.0f);
        const float knock = static_cast<float>(std::sin(kTwoPi * pitch * t)) * std::exp(-t * 90.0f);
        // Brings the last 64 samples down towards zero, so the cut at `length` makes no click of
        // its own.
        const float fade = std::min(1.0f, static_cast<float>(length - i) / 64.0f);
        out[static_cast<size_t>(start + i)] += weight * (0.8f * click + 0.5f * knock) * fade;
    }
}

void Ding(std::vector<float>& out, double at) {
    const int start = static_cast<int>(at * kSampleRate);
    // The held time is 0 because a bell's length is its tail alone.
    RenderNote(Instrument::Bell, 96, start, 0, 0.9f, 1, out);
}

std::vector<float> TypingA() {
    std::vector<float> out(static_cast<size_t>(kSampleRate * 0.6), 0.0f);
    const double times[] = {0.0, 0.11, 0.19, 0.31, 0.40};
    // Pitches cycle through 190, 215 and 240 Hz and each key has its own seed, so neighbours
    // differ while every build sounds the same. The last key is struck harder.
    for (int i = 0; i < 5; ++i) Key(out, times[i], i == 4 ? 1.0f : 0.8f, 190.0f + 25 * (i % 3), 100 + i);
    return out;
}

std::vector<float> TypingB() {
    std::vector<float> out(static_cast<size_t>(kSampleRate * 1.4), 0.0f);
    const double times[] = {0.0, 0.14, 0.27, 0.43};
    for (int i = 0; i < 4; ++i) Key(out, times[i], 1.0f, 120.0f + 15 * i, 200 + i);
    Ding(out, 0.6);
    return out;
}

// Scales the loudest sample, of either sign, to the target. Silence is left as it is, since its
// peak of 0 cannot be divided by.
void Normalise(std::vector<float>& pcm, float peakTarget) {
    float peak = 0;
    for (float v : pcm) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : pcm) v *= peakTarget / peak;
}

}  // namespace

void AddSoundEffectJobs(Output& out, Jobs* jobs) {
    // The job holds `out` by reference, so `out` must outlive the run of the jobs.
    jobs->push_back([&out] {
        struct Effect {
            const char* file;
            std::vector<float> (*make)();
            int serial;
        };
        const Effect effects[] = {{"resource/sound/タイピングA.ogg", TypingA, 101},
                                  {"resource/sound/タイピングB.ogg", TypingB, 102}};
        bool ok = true;
        for (const Effect& e : effects) {
            std::vector<float> pcm = e.make();
            // Comes after all strikes are mixed, as their sum sets the peak.
            Normalise(pcm, 0.7f);
            const std::vector<uint8_t> file = ogg::EncodeVorbis(pcm, 1, kSampleRate, 0.4f, e.serial);
            // `ok` stands last so that an earlier failure does not keep the next effect from being
            // written. An empty encoding counts as a failure and writes nothing.
            ok = !file.empty() && out.WriteBytes(e.file, file) && ok;
        }
        return ok;
    });
}

}  // namespace resgen

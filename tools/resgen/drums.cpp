// Percussion: short bursts of tuned sine and filtered noise. Every hit has
// its own seed, so its noise is the same on every run.
#include <algorithm>
#include <cmath>

#include "tools/resgen/random.h"
#include "tools/resgen/synth.h"

namespace resgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Holds the shared buffer by reference, so it must not outlive it. Sample 0 of a layer lands at
// start.
struct Hit {
    int start;
    std::vector<float>& out;
    bool Put(int i, float v) const {
        // A negative start wraps to a huge index, so the first Put fails and the whole layer is
        // dropped. Samples are added, so layers and overlapping hits mix.
        const size_t at = static_cast<size_t>(start) + i;
        if (at >= out.size()) return false;
        out[at] += v;
        return true;
    }
};

// A fade over the last few milliseconds so a hit never stops on a step.
float Tail(int i, int length) {
    // At most a quarter of the hit, so a short one keeps its body. Under four samples fade is 0,
    // but then the first branch takes every i and nothing divides by it.
    const int fade = std::min(length / 4, kSampleRate / 200);
    return i < length - fade ? 1.0f : static_cast<float>(length - i) / fade;
}

// Sine with a falling pitch: kick, tom, timpani.
void Thump(const Hit& h, float hzFrom, float hzTo, float sweep, float decay, float seconds, float gain, float click) {
    const int length = static_cast<int>(seconds * kSampleRate);
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The pitch closes on hzTo with time constant sweep: a kick going from 150 to 46 is near
        // 84 Hz after 0.03 s.
        const float hz = hzTo + (hzFrom - hzTo) * std::exp(-t / sweep);
        // Phase is summed step by step because hz keeps changing; sin(kTwoPi * hz * t) would bend
        // the pitch wrongly during the sweep.
        phase += kTwoPi * hz / kSampleRate;
        float v = static_cast<float>(std::sin(phase)) * std::exp(-t / decay);
        v += click * std::exp(-t * 900.0f);
        if (!h.Put(i, gain * v * Tail(i, length))) break;
    }
}

// Noise through a high-pass (and a band for the snare), with a decay.
void Noise(const Hit& h, uint32_t seed, float hpHz, float decay, float seconds, float gain, float attack) {
    Random rng(seed);
    const int length = static_cast<int>(seconds * kSampleRate);
    // Coefficient of a one-pole low-pass. Taking its output away from the noise leaves the high
    // part.
    const float a = 1.0f - std::exp(static_cast<float>(-kTwoPi) * hpHz / kSampleRate);
    float low = 0;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float n = rng.Range(-1, 1);
        low += a * (n - low);
        const float env = std::min(1.0f, t / std::max(attack, 1e-4f)) * std::exp(-t / decay);
        if (!h.Put(i, gain * (n - low) * env * Tail(i, length))) break;
    }
}

}  // namespace

// Mixes into out without growing it, so a hit near the end is cut short. Only Tom and Timpani read
// midi, and an instrument with no case leaves out unchanged.
void RenderDrum(Instrument inst, float midi, int start, float velocity, uint32_t seed, std::vector<float>& out) {
    const Hit h{start, out};
    const float v = velocity;
    switch (inst) {
        case Instrument::Kick: Thump(h, 150, 46, 0.03f, 0.16f, 0.45f, 0.9f * v, 0.3f); break;
        case Instrument::Snare:
            Thump(h, 240, 180, 0.02f, 0.06f, 0.2f, 0.6f * v, 0.0f);
            Noise(h, seed, 1200, 0.07f, 0.28f, 1.0f * v, 0.0005f);
            break;
        case Instrument::HatClosed: Noise(h, seed, 7000, 0.018f, 0.08f, 0.9f * v, 0.0003f); break;
        case Instrument::HatOpen: Noise(h, seed, 6500, 0.12f, 0.45f, 0.6f * v, 0.0003f); break;
        case Instrument::Shaker: Noise(h, seed, 5000, 0.03f, 0.12f, 0.6f * v, 0.012f); break;
        case Instrument::Rim:
            Thump(h, 1700, 1600, 0.01f, 0.012f, 0.06f, 0.35f * v, 0.1f);
            Thump(h, 820, 800, 0.01f, 0.02f, 0.06f, 0.25f * v, 0.0f);
            break;
        case Instrument::Tom: Thump(h, MidiToHz(midi) * 1.5f, MidiToHz(midi), 0.04f, 0.22f, 0.7f, 0.7f * v, 0.15f); break;
        case Instrument::Crash: Noise(h, seed, 4000, 0.6f, 2.0f, 0.22f * v, 0.001f); break;
        case Instrument::Timpani:
            Thump(h, MidiToHz(midi) * 1.1f, MidiToHz(midi), 0.08f, 0.5f, 1.5f, 0.75f * v, 0.05f);
            Noise(h, seed, 200, 0.05f, 0.3f, 0.12f * v, 0.002f);
            break;
        default: break;
    }
}

}  // namespace resgen

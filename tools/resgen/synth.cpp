#include "tools/resgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/resgen/random.h"

namespace resgen {

void RenderDrum(Instrument inst, float midi, int start, float velocity, uint32_t seed, std::vector<float>& out);

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Release envelope after `held` samples: a smooth fall to zero over `rel`
// samples, so no note ever ends in a step.
float Release(int i, int held, int rel) {
    if (i < held) return 1.0f;
    const float t = static_cast<float>(i - held) / rel;
    if (t >= 1) return 0.0f;
    return 0.5f + 0.5f * std::cos(static_cast<float>(kTwoPi / 2) * t);
}

float Attack(int i, int samples) { return i >= samples ? 1.0f : static_cast<float>(i) / samples; }

// A saw without the aliasing of a naive ramp (polyBLEP correction).
float PolyBlepSaw(double phase, double inc) {
    double v = 2.0 * phase - 1.0;
    if (phase < inc) {
        const double t = phase / inc;
        v -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - inc) {
        const double t = (phase - 1.0) / inc;
        v -= t * t + t + t + 1.0;
    }
    return static_cast<float>(v);
}

struct NoteContext {
    float hz, velocity;
    int start, held, rel;
    std::vector<float>& out;
    int Length() const { return held + rel; }
    // Adds v at note sample i; false once past the buffer.
    bool Put(int i, float v) const {
        const size_t at = static_cast<size_t>(start) + i;
        if (at >= out.size()) return false;
        out[at] += v;
        return true;
    }
};

// A sine by rotation, with an exponential decay by multiplication: the
// additive instruments sum many of these, and sin/exp per sample per
// partial would dominate the whole build's time.
struct Osc {
    double c, s, cw, sw;
    double amp, fall;
    Osc(double hz, double amplitude, double decayPerSecond)
        : c(1), s(0), cw(std::cos(kTwoPi * hz / kSampleRate)), sw(std::sin(kTwoPi * hz / kSampleRate)),
          amp(amplitude), fall(std::exp(-decayPerSecond / kSampleRate)) {}
    float Next() {
        const float v = static_cast<float>(amp * s);
        const double c2 = c * cw - s * sw;
        s = s * cw + c * sw;
        c = c2;
        amp *= fall;
        return v;
    }
};

void Piano(const NoteContext& n) {
    const float bright = 0.4f + 0.6f * n.velocity;
    const float pitchDamp = std::pow(n.hz / 261.6f, 0.35f);
    std::vector<Osc> partials;
    for (int k = 1; k <= 8; ++k) {
        const double f = n.hz * k * std::sqrt(1.0 + 0.0004 * k * k);
        if (f > 16000) break;
        partials.emplace_back(f, std::pow(k, -1.1) * std::pow(bright, (k - 1) * 0.5), (0.7 + 0.55 * k) * pitchDamp);
    }
    for (int i = 0; i < n.Length(); ++i) {
        float v = 0;
        for (Osc& o : partials) v += o.Next();
        if (!n.Put(i, 0.32f * n.velocity * v * Attack(i, 90) * Release(i, n.held, n.rel))) break;
    }
}

void EPiano(const NoteContext& n) {
    Osc tine(n.hz * 14, 0.12, 28.0);
    const double w = kTwoPi * n.hz / kSampleRate;
    double phase = 0, index = 1.2 + 1.4 * n.velocity, body = 1.0;
    const double indexFall = std::exp(-2.5 / kSampleRate), bodyFall = std::exp(-0.9 / kSampleRate);
    for (int i = 0; i < n.Length(); ++i) {
        // Two operators at the same frequency: the modulator bends the
        // carrier's phase, less and less as the note dies.
        float v = static_cast<float>(std::sin(phase + (index + 0.15) * std::sin(phase)) * body);
        v += tine.Next();
        phase += w;
        if (phase > kTwoPi) phase -= kTwoPi;
        index *= indexFall;
        body *= bodyFall;
        if (!n.Put(i, 0.3f * n.velocity * v * Attack(i, 60) * Release(i, n.held, n.rel))) break;
    }
}

// Shared by the pad and the strings: detuned saws, a two-pole low-pass and
// a slow envelope.
void Bowed(const NoteContext& n, const float* detune, int voices, float cutoffHz, int attack,
           float vibratoDepth, float gain) {
    double phases[3] = {0.0, 0.37, 0.71};
    float lp1 = 0, lp2 = 0;
    const float a = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate);
    Osc vibrato(5.2, 1.0, 0.0), sag(0.0, 0.0, 1.5);
    sag.amp = 1.0;
    for (int i = 0; i < n.Length(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float vib = 1.0f + vibratoDepth * std::min(1.0f, t / 0.6f) * vibrato.Next();
        sag.amp *= sag.fall;
        float v = 0;
        for (int k = 0; k < voices; ++k) {
            const double inc = n.hz * detune[k] * vib / kSampleRate;
            v += PolyBlepSaw(phases[k], inc);
            phases[k] += inc;
            if (phases[k] >= 1.0) phases[k] -= 1.0;
        }
        lp1 += a * (v - lp1);
        lp2 += a * (lp1 - lp2);
        // A slow swell in, and a gentle sag while held.
        const float env = Attack(i, attack) * (0.85f + 0.15f * static_cast<float>(sag.amp));
        if (!n.Put(i, gain * n.velocity * lp2 * env * Release(i, n.held, n.rel) / voices)) break;
    }
}

void Pad(const NoteContext& n) {
    const float detune[3] = {1.0f, 1.0035f, 0.9968f};
    Bowed(n, detune, 3, 900 + 1400 * n.velocity, kSampleRate / 2, 0.0f, 0.32f);
}

void Strings(const NoteContext& n) {
    const float detune[3] = {1.0f, 1.0021f, 0.9982f};
    Bowed(n, detune, 3, 1800 + 2400 * n.velocity, kSampleRate / 9, 0.006f, 0.36f);
}

void Bass(const NoteContext& n) {
    Osc fundamental(n.hz, 1.0, 1.1);
    for (int i = 0; i < n.Length(); ++i) {
        const double c = fundamental.c, sn = fundamental.s, amp = fundamental.amp;
        fundamental.Next();
        // Second and third harmonics from the fundamental's own rotation.
        const double v = sn + 0.28 * 2 * sn * c + 0.08 * (3 * sn - 4 * sn * sn * sn);
        const float shaped = std::tanh(1.4f * static_cast<float>(v)) * static_cast<float>(amp);
        if (!n.Put(i, 0.42f * n.velocity * shaped * Attack(i, 200) * Release(i, n.held, n.rel))) break;
    }
}

// A delay line as long as one period, filled with noise and averaged on each
// pass: the string's tone and its decay come out of the loop by themselves.
void Pluck(const NoteContext& n, uint32_t seed) {
    const double period = static_cast<double>(kSampleRate) / n.hz;
    const int len = std::max(2, static_cast<int>(period));
    const float frac = static_cast<float>(period - len);
    std::vector<float> line(static_cast<size_t>(len) + 1);
    Random rng(seed);
    float lp = 0;
    for (float& s : line) {
        lp += 0.5f * (rng.Range(-1, 1) - lp);
        s = lp;
    }
    size_t pos = 0;
    const float damp = 0.996f;
    for (int i = 0; i < n.Length(); ++i) {
        const size_t next = (pos + 1) % line.size();
        const float out = line[pos];
        const float avg = (1 - frac * 0.5f) * 0.5f * (line[pos] + line[next]) + frac * 0.25f * line[next];
        line[pos] = avg * damp;
        pos = next;
        if (!n.Put(i, 1.1f * n.velocity * out * Attack(i, 20) * Release(i, n.held, n.rel))) break;
    }
}

struct Partial {
    float ratio, amp, decay;  // decay in 1/s
};

void Partials(const NoteContext& n, const Partial* p, int count, float gain, int attack) {
    std::vector<Osc> partials;
    for (int k = 0; k < count; ++k)
        if (n.hz * p[k].ratio <= 18000) partials.emplace_back(n.hz * p[k].ratio, p[k].amp, p[k].decay);
    for (int i = 0; i < n.Length(); ++i) {
        float v = 0;
        for (Osc& o : partials) v += o.Next();
        if (!n.Put(i, gain * n.velocity * v * Attack(i, attack) * Release(i, n.held, n.rel))) break;
    }
}

void Bell(const NoteContext& n) {
    static const Partial kGlock[] = {{1.0f, 1.0f, 1.6f}, {2.76f, 0.45f, 3.5f}, {5.40f, 0.22f, 6.0f}, {8.93f, 0.1f, 9.0f}};
    Partials(n, kGlock, 4, 0.28f, 30);
}

void TownBell(const NoteContext& n) {
    // The partials of a cast bell: hum, prime, tierce, quint, nominal.
    static const Partial kCast[] = {{0.5f, 0.5f, 0.35f}, {1.0f, 1.0f, 0.5f}, {1.19f, 0.45f, 0.7f},
                                    {1.5f, 0.3f, 0.9f}, {2.0f, 0.5f, 1.0f}, {2.52f, 0.2f, 1.6f},
                                    {3.01f, 0.15f, 2.2f}};
    Partials(n, kCast, 7, 0.16f, 40);
}

void Vibes(const NoteContext& n) {
    Osc bar(n.hz, 1.0, 0.9), overtone(n.hz * 4, 0.3, 6.0), tremolo(5.0, 1.0, 0.0);
    for (int i = 0; i < n.Length(); ++i) {
        const float depth = 1.0f - 0.3f * (0.5f + 0.5f * tremolo.Next());
        const float v = bar.Next() + overtone.Next();
        if (!n.Put(i, 0.3f * n.velocity * v * depth * Attack(i, 40) * Release(i, n.held, n.rel))) break;
    }
}

void Flute(const NoteContext& n, uint32_t seed) {
    Random rng(seed);
    float breath = 0;
    double phase = 0;
    Osc vibrato(5.0, 1.0, 0.0);
    for (int i = 0; i < n.Length(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Vibrato bends the frequency, so it is added up into the phase
        // sample by sample; it comes in once the note has settled.
        const double vib = 1.0 + 0.005 * std::min(1.0f, t / 0.4f) * vibrato.Next();
        phase += kTwoPi * n.hz * vib / kSampleRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        breath += 0.2f * (rng.Range(-1, 1) - breath);
        const double s1 = std::sin(phase), c1 = std::cos(phase);
        float v = static_cast<float>(s1 + 0.12 * 2 * s1 * c1 + 0.04 * (3 * s1 - 4 * s1 * s1 * s1)) + 0.08f * breath;
        if (!n.Put(i, 0.26f * n.velocity * v * Attack(i, 2600) * Release(i, n.held, n.rel))) break;
    }
}

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

int TailSamples(Instrument inst) {
    switch (inst) {
        case Instrument::Piano: return kSampleRate * 3 / 10;
        case Instrument::EPiano: return kSampleRate / 4;
        case Instrument::Pad: return kSampleRate * 6 / 5;
        case Instrument::Strings: return kSampleRate / 2;
        case Instrument::Bass: return kSampleRate / 12;
        case Instrument::Pluck: return kSampleRate / 8;
        case Instrument::Bell: return kSampleRate * 2;
        case Instrument::Vibes: return kSampleRate * 3 / 5;
        case Instrument::Flute: return kSampleRate / 8;
        case Instrument::TownBell: return kSampleRate * 7;
        case Instrument::Crash: return kSampleRate * 2;
        case Instrument::Timpani: return kSampleRate * 3 / 2;
        default: return kSampleRate / 2;  // the other drums
    }
}

void RenderNote(Instrument inst, float midi, int start, int held, float velocity, uint32_t seed,
                std::vector<float>& out) {
    if (start < 0 || static_cast<size_t>(start) >= out.size()) return;
    if (inst >= Instrument::Kick) {
        RenderDrum(inst, midi, start, velocity, seed, out);
        return;
    }
    // Struck instruments ring on after the note's nominal end; their length
    // is their tail, not the time the note is held.
    const bool struck = inst == Instrument::Bell || inst == Instrument::TownBell;
    NoteContext n{MidiToHz(midi), velocity, start, struck ? 0 : held, TailSamples(inst), out};
    switch (inst) {
        case Instrument::Piano: Piano(n); break;
        case Instrument::EPiano: EPiano(n); break;
        case Instrument::Pad: Pad(n); break;
        case Instrument::Strings: Strings(n); break;
        case Instrument::Bass: Bass(n); break;
        case Instrument::Pluck: Pluck(n, seed); break;
        case Instrument::Bell: Bell(n); break;
        case Instrument::Vibes: Vibes(n); break;
        case Instrument::Flute: Flute(n, seed); break;
        case Instrument::TownBell: TownBell(n); break;
        default: break;
    }
}

}  // namespace resgen

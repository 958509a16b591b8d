/*
 * Turns a track's written patterns into PCM that loops without a seam. RenderTrack drives it:
 * RenderPerformance checks the timing, reads the patterns into note events and mixes one long take
 * with reverb, CutLoopFile copies the looping stretch out of it, and a single gain sets the level.
 * The Layout filled in by the first step tells the cut where to read, so the two must agree on
 * every sample position.
 */
#include "tools/resgen/track.h"

#include <algorithm>
#include <cmath>

#include "tools/resgen/reverb.h"

namespace resgen {

namespace {

// The intro's last moments are blended into the end of a body over this many
// samples, so that the loop position follows the intro and the body's end
// equally well.
constexpr int kBlend = 4096;

// Appends the notes of all parts to one list; partOf runs parallel to it and gives each note's
// part index. On failure the lists may be left half filled.
bool Events(const Track& track, const Section& section, bool intro, std::vector<NoteEvent>* events,
            std::vector<int>* partOf, std::string* error) {
    const int stepsPerBar = track.beatsPerBar * track.stepsPerBeat;
    for (size_t p = 0; p < track.parts.size(); ++p) {
        const Part& part = track.parts[p];
        const size_t before = events->size();
        if (!ReadPattern(intro ? part.intro : part.body, section, stepsPerBar, part.instrument, part.octave,
                         part.gain, events, error)) {
            *error = track.file + ", part " + std::to_string(p + 1) + (intro ? " intro: " : " body: ") + *error;
            return false;
        }
        // Starts at before, so a part's ring lengthens its own notes and not those of earlier
        // parts.
        for (size_t i = before; i < events->size(); ++i) (*events)[i].steps += part.ring;
        partOf->resize(events->size(), static_cast<int>(p));
    }
    return true;
}

void Play(const std::vector<NoteEvent>& events, const std::vector<int>& partOf, double stepSamples, int at,
          std::vector<float>& out) {
    for (size_t i = 0; i < events.size(); ++i) {
        const NoteEvent& e = events[i];
        // Rounds from the section's start for each note, so fractions of a sample never add up to
        // drift.
        const int start = at + static_cast<int>(std::lround(e.step * stepSamples));
        const int held = static_cast<int>(std::lround(e.steps * stepSamples));
        // The same note of the same part sounds the same in every copy.
        const uint32_t seed = static_cast<uint32_t>(partOf[i] * 1000003 + e.step * 131 + static_cast<int>(e.midi));
        RenderNote(e.instrument, e.midi, start, held, e.velocity, seed, out);
    }
}

}  // namespace

// The trailing space lets results be joined directly: Repeat("x .", 2) gives "x . x . ".
std::string Repeat(const std::string& pattern, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += pattern + " ";
    return out;
}

std::string Rests(int steps) { return Repeat(".", steps); }

// Writes out and layout only on success; a timing or pattern error returns before any audio is
// rendered.
bool RenderPerformance(const Track& track, int bodyCopies, std::vector<float>* out, Layout* layout,
                       std::string* error) {
    // Kept fractional: 120 bpm with 4 steps per beat is an eighth of a second per step, which need
    // not be a whole number of samples.
    const double stepSamples = kSampleRate * 60.0 / track.bpm / track.stepsPerBeat;
    const int stepsPerBar = track.beatsPerBar * track.stepsPerBeat;
    Layout l;
    l.bodySamples = static_cast<int>(std::lround(track.body.bars * stepsPerBar * stepSamples));
    // The game seeks to ms * rate / 1000, rounded down; the body must start
    // exactly there. A track with no intro loops from its start.
    const int introSteps = SectionSteps(track.intro, stepsPerBar);
    if (introSteps > 0) {
        if (track.loopMs <= 0) {
            *error = track.file + ": an intro needs a loop position after it";
            return false;
        }
        // Widened before multiplying, since milliseconds times sample rate can overflow an int for
        // a long intro.
        l.loopSample = static_cast<int>(static_cast<long long>(track.loopMs) * kSampleRate / 1000);
        const double introSamples = introSteps * stepSamples;
        // Tolerates up to 10 ms between the intro's musical length and the loop position; the body
        // is placed at the loop position either way.
        if (std::abs(introSamples - l.loopSample) > kSampleRate / 100) {
            *error = track.file + ": the intro lasts " + std::to_string(introSamples * 1000 / kSampleRate) +
                     " ms, not the loop position's " + std::to_string(track.loopMs) + " ms";
            return false;
        }
    } else if (track.loopMs > 0) {
        *error = track.file + ": a loop position past the start needs an intro";
        return false;
    }
    // With joinsStart, a body sounds before the intro, so the file's opening already carries that
    // body's tails.
    l.preRoll = track.joinsStart ? l.bodySamples : 0;
    l.fileSamples = l.loopSample + l.bodySamples;

    std::vector<NoteEvent> intro, body;
    std::vector<int> introPart, bodyPart;
    if (!Events(track, track.intro, true, &intro, &introPart, error)) return false;
    if (!Events(track, track.body, false, &body, &bodyPart, error)) return false;

    const int tail = 4 * kSampleRate;
    std::vector<float> dry(static_cast<size_t>(l.preRoll + l.loopSample + bodyCopies * l.bodySamples + tail), 0.0f);
    if (track.joinsStart) Play(body, bodyPart, stepSamples, 0, dry);
    Play(intro, introPart, stepSamples, l.preRoll, dry);
    for (int k = 0; k < bodyCopies; ++k) Play(body, bodyPart, stepSamples, l.preRoll + l.loopSample + k * l.bodySamples, dry);

    const std::vector<float> wet = Reverberate(dry, track.reverbRoom, 0.4f);
    out->resize(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) (*out)[i] = dry[i] + 3.0f * track.reverbMix * wet[i];
    *layout = l;
    return true;
}

std::vector<float> CutLoopFile(const std::vector<float>& y, const Layout& l) {
    std::vector<float> file(static_cast<size_t>(l.fileSamples));
    const int introAt = l.preRoll;
    const int secondBody = l.preRoll + l.loopSample + l.bodySamples;
    // Zero without an intro; the loop below then never runs, so nothing is divided by it.
    const int blend = std::min(kBlend, l.loopSample);
    for (int i = 0; i < l.loopSample; ++i) {
        float v = y[introAt + i];
        const int intoBlend = i - (l.loopSample - blend);
        if (intoBlend >= 0) {
            // Raised-cosine from the intro to the last moments of a body,
            // which run on into the body at the loop position.
            const float w = 0.5f - 0.5f * std::cos(3.14159265f * (intoBlend + 0.5f) / blend);
            // Reads the samples leading up to the second body: at i = loopSample - 1 the index is
            // secondBody - 1, with w almost 1.
            v = v * (1 - w) + y[secondBody - l.loopSample + i] * w;
        }
        file[i] = v;
    }
    std::copy_n(y.begin() + secondBody, l.bodySamples, file.begin() + l.loopSample);
    return file;
}

bool RenderTrack(const Track& track, std::vector<float>* pcm, Layout* layout, std::string* error) {
    std::vector<float> performance;
    if (!RenderPerformance(track, 2, &performance, layout, error)) return false;
    *pcm = CutLoopFile(performance, *layout);
    // One level for all tracks (about -17 dBFS RMS), without clipping.
    double sum = 0;
    float peak = 0;
    for (float v : *pcm) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::abs(v));
    }
    const float rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(1, pcm->size())));
    float gain = rms > 0 ? 0.14f / rms : 1.0f;
    // The peak limit wins over the RMS target: RMS 0.07 asks for gain 2, but a peak of 0.6 would
    // reach 1.2, so gain drops to about 1.48.
    if (peak * gain > 0.89f) gain = 0.89f / peak;
    for (float& v : *pcm) v *= gain;
    return true;
}

}  // namespace resgen

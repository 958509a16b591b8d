// The instruments: a held note keeps its pitch (the flute's vibrato once
// bent it further and further off as the note went on), and every note,
// drum or bell fades out before its tail ends, so no note stops on a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/resgen/synth.h"

namespace {

using resgen::Instrument;
using resgen::kSampleRate;
using resgen::RenderNote;

// The period in samples that best matches the signal against itself, looked
// for between minHz and maxHz.
double EstimateHz(const std::vector<float>& s, size_t from, size_t length, double minHz, double maxHz) {
    const int shortest = static_cast<int>(kSampleRate / maxHz), longest = static_cast<int>(kSampleRate / minHz);
    double best = -1e30;
    int bestLag = shortest;
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0;
        for (size_t i = from; i < from + length; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return static_cast<double>(kSampleRate) / bestLag;
}

TEST(Instruments, AHeldNoteKeepsItsPitch) {
    struct Case {
        Instrument instrument;
        const char* name;
        float midi;
    };
    const Case cases[] = {
        {Instrument::Piano, "piano", 69},   {Instrument::EPiano, "electric piano", 69}, {Instrument::Pad, "pad", 69},
        {Instrument::Strings, "strings", 69}, {Instrument::Bass, "bass", 45},           {Instrument::Pluck, "pluck", 69},
        {Instrument::Vibes, "vibraphone", 69}, {Instrument::Flute, "flute", 69},
    };
    for (const Case& c : cases) {
        std::vector<float> out(4 * kSampleRate, 0.0f);
        RenderNote(c.instrument, c.midi, 0, 3 * kSampleRate, 0.8f, 1, out);
        const double expected = resgen::MidiToHz(c.midi);
        // Late in the note, where a drifting pitch would have drifted most;
        // the pluck rings only so long, so look at it earlier.
        const bool short_lived = c.instrument == Instrument::Pluck;
        const size_t from = short_lived ? kSampleRate / 4 : 2 * kSampleRate;
        const double hz = EstimateHz(out, from, kSampleRate / 4, expected * 0.75, expected * 1.3);
        EXPECT_NEAR(expected, hz, expected * 0.015) << c.name;
    }
}

TEST(Instruments, EveryNoteDiesAwayBeforeItsTailEnds) {
    for (int i = 0; i <= static_cast<int>(Instrument::Timpani); ++i) {
        const auto inst = static_cast<Instrument>(i);
        const int held = kSampleRate / 2;
        std::vector<float> out(static_cast<size_t>(held + resgen::TailSamples(inst) + kSampleRate), 0.0f);
        RenderNote(inst, 60, 0, held, 1.0f, 7, out);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        ASSERT_GT(peak, 0.01f) << "instrument " << i << " made no sound";
        // Nothing after the tail, and the last few milliseconds near silence.
        const size_t end = static_cast<size_t>(held + resgen::TailSamples(inst));
        float after = 0, last = 0;
        for (size_t k = end; k < out.size(); ++k) after = std::max(after, std::abs(out[k]));
        for (size_t k = end - kSampleRate / 200; k < end; ++k) last = std::max(last, std::abs(out[k]));
        EXPECT_EQ(0.0f, after) << "instrument " << i;
        EXPECT_LT(last, 0.02f * peak) << "instrument " << i << " stops on a step";
    }
}

}  // namespace

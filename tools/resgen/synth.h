// The instruments of the soundtrack, all synthesised: each note is rendered
// on its own (attack, sustain while held, release tail) and added into a
// mono buffer at 44.1 kHz.
#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

constexpr int kSampleRate = 44100;

enum class Instrument {
    Piano,    // additive, hammer-like attack, partials dying high first
    EPiano,   // two-operator FM with a short metallic tine
    Pad,      // detuned saws through a soft low-pass, slow swell
    Strings,  // bowed: a saw with delayed vibrato
    Bass,     // round fingered bass
    Pluck,    // plucked string (Karplus-Strong): pizzicato, guitar, koto-like
    Bell,     // glockenspiel and celesta: inharmonic partials
    Vibes,    // vibraphone with its tremolo
    Flute,    // sine with breath
    TownBell, // the long-ringing bell of the town's evening chime
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Shaker,
    Rim,
    Tom,
    Crash,
    Timpani,
};

// The sample count of a note's tail after it is released (or, for drums and
// bells, after it is struck) so callers can size their buffers.
int TailSamples(Instrument inst);

// Adds one note into `out` starting at sample `start`: `held` samples of the
// note, then its release. `midi` is the pitch (69 = A 440 Hz; drums use it
// to vary their tuning); `velocity` 0..1. `seed` makes the noise of a note
// (drums, plucks, breath) repeatable. Samples past the buffer's end are
// dropped.
void RenderNote(Instrument inst, float midi, int start, int held, float velocity, uint32_t seed,
                std::vector<float>& out);

float MidiToHz(float midi);

}  // namespace resgen

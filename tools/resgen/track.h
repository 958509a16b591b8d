// A piece of music as the game plays it: an optional intro, then a body
// that repeats for as long as the scene lasts. The game jumps from the end
// of the file back to the loop position, so the file is cut from a longer,
// uninterrupted performance in which the body is played several times: the
// audio after the jump is then exactly what would have followed, ringing
// notes and reverb included, and the join makes no click.
#pragma once

#include <string>
#include <vector>

#include "tools/resgen/score.h"

namespace resgen {

struct Part {
    Instrument instrument;
    int octave;
    float gain;
    std::string intro;  // pattern for the intro (empty: the part is silent there)
    std::string body;
    int ring = 0;       // steps every note is held beyond its written length
                        // (arpeggios left to ring, as with the sustain pedal)
};

// Pattern helpers for writing tracks.
std::string Repeat(const std::string& pattern, int times);
std::string Rests(int steps);

struct Track {
    std::string file;  // under resource/sound/, UTF-8
    float bpm;
    int beatsPerBar, stepsPerBeat;
    Section intro, body;  // an empty intro for a track that loops from its start
    int loopMs;           // the game's loop position; -1 when it sets none
    bool joinsStart;      // also looped whole (the title plays it from its start)
    float reverbRoom, reverbMix;
    std::vector<Part> parts;
};

// Where the pieces of the performance lie, in samples.
struct Layout {
    int preRoll = 0;     // a body played before the intro, for joinsStart
    int loopSample = 0;  // the loop position in the file
    int bodySamples = 0;
    int fileSamples = 0;
};

// The uninterrupted performance: [body] intro body x bodyCopies, with room
// for the last tails; dry and reverb mixed.
bool RenderPerformance(const Track& track, int bodyCopies, std::vector<float>* out, Layout* layout,
                       std::string* error);

// The file cut from a performance of at least two body copies: the intro,
// then the second body copy, whose start carries the first copy's tails.
std::vector<float> CutLoopFile(const std::vector<float>& performance, const Layout& layout);

// Performance, cut and level: what is written to the Ogg file.
bool RenderTrack(const Track& track, std::vector<float>* pcm, Layout* layout, std::string* error);

}  // namespace resgen

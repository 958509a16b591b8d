// The written form of the music: one pattern string per part and section,
// read step by step (a step is a fraction of a beat, the same for the whole
// track).
//
// Pattern tokens, separated by spaces:
//   C4 F#3 Bb2   a note by name and octave (C4 is middle C)
//   1 3 5 7 8 9  a tone of the chord sounding at that step (root, third,
//   2 4 6        fifth, seventh or octave, ninth; second, fourth, sixth of
//                the root); ' raises it an octave, , lowers it (5, 1'')
//   P            the whole chord
//   x            a drum hit
//   a+b          several of the above at once
//   !a ?a        accented (velocity 1.0) or soft (0.5); plain is 0.8
//   -            holds the previous note one more step
//   .            a rest
//   |            a bar line: checked, so a bar of the wrong length is an error
// A pattern shorter than its section repeats to fill it.
//
// Chords: bars separated by '|', several chords in a bar share it evenly:
// "Am | F G | C | E7". Qualities: m 7 m7 maj7 dim dim7 m7b5 aug sus2 sus4
// 7sus4 6 m6 add9 9. A chord list shorter than its section repeats too.
#pragma once

#include <string>
#include <vector>

#include "tools/resgen/synth.h"

namespace resgen {

struct NoteEvent {
    Instrument instrument;
    float midi;
    int step;   // from the start of the section
    int steps;  // how many steps it is held
    float velocity;
};

struct Section {
    int bars;
    const char* chords;
    int steps = 0;  // when not 0, the section's length in steps instead (a pickup);
                    // it is then played over the first chord of the list
};

int SectionSteps(const Section& section, int stepsPerBar);

// Reads one part's pattern over a section. `octave` places chord tones and
// chords (their root in that octave) and tunes drum hits. False with a
// message naming the token when the pattern cannot be read.
bool ReadPattern(const std::string& pattern, const Section& section, int stepsPerBar, Instrument instrument,
                 int octave, float gain, std::vector<NoteEvent>* events, std::string* error);

// The chord tones above the root, in semitones, and the root's pitch class;
// false for a name the reader does not know.
bool ReadChord(const std::string& name, int* rootPitchClass, std::vector<int>* intervals);

}  // namespace resgen

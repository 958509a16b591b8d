// The pattern reader: chord tones, ties, accents, repetition and the errors
// that stop a badly written bar from reaching the soundtrack.
#include <gtest/gtest.h>

#include "tools/resgen/score.h"

namespace {

using resgen::Instrument;
using resgen::NoteEvent;
using resgen::ReadPattern;
using resgen::Section;

// An expected event. `step` counts from the start of the section, not of the bar: with four steps
// to a bar, the first note of the second bar is at step 4. `steps` is the length with ties
// included.
struct Note {
    float midi;
    int step, steps;
    float velocity;
};

// One pattern with the settings it is read under; `octave` places the chord tones, while named
// notes such as C4 carry their own.
struct Case {
    const char* name;
    const char* pattern;
    Section section;
    int stepsPerBar, octave;
    std::vector<Note> expected;
};

TEST(ReadPattern, ReadsNotesChordTonesTiesAndAccents) {
    // C4 is 60, so Am in octave 3 starts at A3 = 57. In the second case "5," is G4 = 67 lowered by
    // 12 to 55, and "1'" is 60 raised to 72. A 7 over the plain C triad gives the octave root, 72,
    // but over G7 the chord's own seventh, 65. Unmarked notes have velocity 0.8, "!" gives 1 and
    // "?" gives 0.5.
    const Case cases[] = {
        {"chord tones", "1 3 5 8", {1, "Am"}, 4, 3, {{57, 0, 1, .8f}, {60, 1, 1, .8f}, {64, 2, 1, .8f}, {69, 3, 1, .8f}}},
        {"octave marks and extensions", "5, 1' 9 7", {1, "C"}, 4, 4,
         {{55, 0, 1, .8f}, {72, 1, 1, .8f}, {74, 2, 1, .8f}, {72, 3, 1, .8f}}},
        {"a seventh chord's seventh", "7 . . .", {1, "G7"}, 4, 3, {{65, 0, 1, .8f}}},
        {"whole chord held", "P - . .", {1, "G7"}, 4, 3, {{55, 0, 2, .8f}, {59, 0, 2, .8f}, {62, 0, 2, .8f}, {65, 0, 2, .8f}}},
        {"names, sharps and flats", "C4 - - Bb3 | F#2 . . .", {2, "C"}, 4, 0, {{60, 0, 3, .8f}, {58, 3, 1, .8f}, {42, 4, 1, .8f}}},
        {"accent, soft and plain hits", "!x ?x x .", {1, "C"}, 4, 1, {{24, 0, 1, 1}, {24, 1, 1, .5f}, {24, 2, 1, .8f}}},
        {"short pattern repeats over chords", "1 .", {2, "C | F"}, 4, 3, {{48, 0, 1, .8f}, {48, 2, 1, .8f}, {53, 4, 1, .8f}, {53, 6, 1, .8f}}},
        {"two chords share a bar", "1 1 1 1", {1, "C G"}, 4, 3, {{48, 0, 1, .8f}, {48, 1, 1, .8f}, {55, 2, 1, .8f}, {55, 3, 1, .8f}}},
        {"notes together", "C4+E4 -", {1, "C"}, 2, 0, {{60, 0, 2, .8f}, {64, 0, 2, .8f}}},
        {"pickup shorter than a bar", "C#2 .", {0, "A7", 2}, 8, 0, {{37, 0, 1, .8f}}},
        {"a tie after a rest stays silent", ". - 1 -", {1, "D"}, 4, 2, {{38, 2, 2, .8f}}},
    };
    for (const Case& c : cases) {
        std::vector<NoteEvent> events;
        std::string error;
        // The part gain is 1, so the velocities compared below are those of the marks alone.
        ASSERT_TRUE(ReadPattern(c.pattern, c.section, c.stepsPerBar, Instrument::Piano, c.octave, 1.0f, &events, &error))
            << c.name << ": " << error;
        // Stops on a wrong count, because the loop below indexes both lists by the same `i`.
        ASSERT_EQ(c.expected.size(), events.size()) << c.name;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(c.expected[i].midi, events[i].midi) << c.name << ", note " << i;
            EXPECT_EQ(c.expected[i].step, events[i].step) << c.name << ", note " << i;
            EXPECT_EQ(c.expected[i].steps, events[i].steps) << c.name << ", note " << i;
            EXPECT_FLOAT_EQ(c.expected[i].velocity, events[i].velocity) << c.name << ", note " << i;
        }
    }
}

// An accent's 1.0 times the gain of 0.5 gives 0.5.
TEST(ReadPattern, PartGainScalesVelocity) {
    std::vector<NoteEvent> events;
    std::string error;
    ASSERT_TRUE(ReadPattern("!1", {1, "C"}, 1, Instrument::Bass, 2, 0.5f, &events, &error)) << error;
    ASSERT_EQ(1u, events.size());
    EXPECT_FLOAT_EQ(0.5f, events[0].velocity);
}

TEST(ReadPattern, RejectsWhatCannotBePlayed) {
    struct Bad {
        const char* pattern;
        Section section;
        const char* message;
    };
    // All are read with four steps to a bar. The second pattern has a full second bar, yet the
    // short first one must still be refused. "1 . ." has no bar line to check, but its three steps
    // cannot repeat evenly into four, and three chords cannot share four steps either.
    const Bad cases[] = {
        {"1 2 3 | 4 . . . ", {2, "C"}, "a bar of 3 steps before bar line 1"},
        {"1 1 | 1 1 1 1", {2, "C"}, "a bar of 2 steps"},
        {"H4 . . .", {1, "C"}, "cannot read \"H4\""},
        {"1 0 . .", {1, "C"}, "cannot read \"0\""},
        {"1x . . .", {1, "C"}, "cannot read \"1x\""},
        {"1 . .", {1, "C"}, "does not divide"},
        {"1 . . .", {1, "Xm"}, "unknown chord \"Xm\""},
        {"1 . . .", {1, "Cm13"}, "unknown chord \"Cm13\""},
        {"1 . . .", {3, "C | F"}, "the chords do not divide the section's bars"},
        {"1 . . .", {1, "C F G"}, "do not divide it evenly"},
    };
    for (const Bad& b : cases) {
        std::vector<NoteEvent> events;
        std::string error;
        EXPECT_FALSE(ReadPattern(b.pattern, b.section, 4, Instrument::Piano, 3, 1.0f, &events, &error)) << b.pattern;
        // The message is searched for a fragment, so its surrounding wording may change without
        // breaking the test.
        EXPECT_NE(std::string::npos, error.find(b.message)) << b.pattern << " gave: " << error;
    }
}

}  // namespace

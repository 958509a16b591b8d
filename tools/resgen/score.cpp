/*
 * Turns patterns written as text into note events. The section's chords are first laid out as one
 * chord per step; the pattern is then repeated over the section, and each token is read against
 * the chord of the step it falls on. Lengths that do not fit together are refused with a message
 * rather than stretched or cut. Pitches are semitone numbers in which octave 4 starts at 60.
 */
#include "tools/resgen/score.h"

#include <cctype>

#include "tools/common/fields.h"

namespace resgen {

namespace {

using fields::Words;

// Intervals are semitones above the root, in the order root, third, fifth and so on;
// DegreeInterval picks them by position, so the order matters.
struct Quality {
    const char* suffix;
    std::vector<int> intervals;
};

const Quality kQualities[] = {
    {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},      {"dim7", {0, 3, 6, 9}}, {"m7b5", {0, 3, 6, 10}},
    {"aug", {0, 4, 8}},       {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},    {"7sus4", {0, 5, 7, 10}},
    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},    {"add9", {0, 4, 7, 14}}, {"9", {0, 4, 7, 10, 14}},
};

// Letter and accidental at the start of a name: pitch class and length read.
bool ReadPitchClass(const std::string& s, int* pc, size_t* used) {
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    *pc = kLetters[s[0] - 'A'];
    *used = 1;
    // A 'b' after the letter is read as a flat. The wrap below keeps the result in 0 to 11, so
    // "Cb" gives 11 and "B#" gives 0.
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
        *pc += s[1] == '#' ? 1 : -1;
        *used = 2;
    }
    *pc = (*pc + 12) % 12;
    return true;
}

// Empty parts are kept, and an empty string gives one empty part. ReadPattern relies on this to
// refuse a token such as "1+".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

struct ChordAt {
    int root;
    std::vector<int> intervals;
};

// The chord of every step of the section.
bool ChordTimeline(const Section& section, int stepsPerBar, std::vector<ChordAt>* steps, std::string* error) {
    std::vector<std::vector<ChordAt>> bars;
    for (const std::string& bar : Split(section.chords ? section.chords : "", '|')) {
        std::vector<ChordAt> chords;
        for (const std::string& name : Words(bar)) {
            ChordAt c;
            if (!ReadChord(name, &c.root, &c.intervals)) {
                *error = "unknown chord \"" + name + "\"";
                return false;
            }
            chords.push_back(c);
        }
        // Blank bars are dropped, so a bar line at either end of the chord text does no harm.
        if (!chords.empty()) bars.push_back(chords);
    }
    // Without chords the section stands on C major, so degrees still have something to refer to.
    if (bars.empty()) bars.push_back({ChordAt{0, {0, 4, 7}}});
    // A section with its own step count holds its first chord throughout; further chords are read
    // but not used.
    if (section.steps > 0) {
        steps->assign(static_cast<size_t>(section.steps), bars[0][0]);
        return true;
    }
    // The written bars repeat to fill the section: two bars of chords serve four bars twice, but
    // three would not fit.
    if (section.bars % static_cast<int>(bars.size()) != 0) {
        *error = "the chords do not divide the section's bars";
        return false;
    }
    for (int b = 0; b < section.bars; ++b) {
        const std::vector<ChordAt>& bar = bars[b % bars.size()];
        if (stepsPerBar % static_cast<int>(bar.size()) != 0) {
            *error = "a bar's chords do not divide it evenly";
            return false;
        }
        // Chords share a bar equally: two chords in 16 steps get 8 each.
        const int share = stepsPerBar / static_cast<int>(bar.size());
        for (int s = 0; s < stepsPerBar; ++s) steps->push_back(bar[s / share]);
    }
    return true;
}

// 1, 3, 5 and 7 follow the chord, so '3' gives 3 semitones in a minor chord and 5 in a sus4. A
// chord without a fourth tone answers '7' with the octave. The other degrees are fixed, and -100
// marks a character that is no degree.
int DegreeInterval(char degree, const std::vector<int>& tones) {
    switch (degree) {
        case '1': return tones[0];
        case '3': return tones[1];
        case '5': return tones.size() > 2 ? tones[2] : 7;
        case '7': return tones.size() > 3 ? tones[3] : 12;
        case '8': return 12;
        case '9': return 14;
        case '2': return 2;
        case '4': return 5;
        case '6': return 9;
        default: return -100;
    }
}

// The pitches one token names at a step; false if it names none.
bool TokenPitches(const std::string& token, const ChordAt& chord, int octave, std::vector<float>* pitches) {
    // An "x" ignores the chord and gives the C of the octave. The token must not be empty, since
    // its first character is read below.
    if (token == "x") {
        pitches->push_back(static_cast<float>(12 * (octave + 1)));
        return true;
    }
    const int base = 12 * (octave + 1) + chord.root;
    if (token == "P") {
        for (int i : chord.intervals) pitches->push_back(static_cast<float>(base + i));
        return true;
    }
    size_t used = 0;
    int shift = 0;
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        const int interval = DegreeInterval(token[0], chord.intervals);
        if (interval < -50) return false;
        // Each ' raises the degree an octave and each comma lowers it: over C in octave 4, 5' is
        // 60 + 7 + 12 = 79.
        used = 1;
        while (used < token.size() && (token[used] == '\'' || token[used] == ',')) shift += token[used++] == '\'' ? 12 : -12;
        if (used != token.size()) return false;
        pitches->push_back(static_cast<float>(base + interval + shift));
        return true;
    }
    int pc = 0;
    // What remains is an absolute note, a name and exactly one octave digit, which ignores both
    // chord and octave: "F#4" is 60 + 6 = 66.
    if (!ReadPitchClass(token, &pc, &used) || used + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[used])))
        return false;
    pitches->push_back(static_cast<float>(12 * (token[used] - '0' + 1) + pc));
    return true;
}

}  // namespace

// A step count of its own takes precedence over the number of bars.
int SectionSteps(const Section& section, int stepsPerBar) {
    return section.steps > 0 ? section.steps : section.bars * stepsPerBar;
}

bool ReadChord(const std::string& name, int* rootPitchClass, std::vector<int>* intervals) {
    size_t used = 0;
    // The root is stored before the suffix is checked, so it may have changed even when the chord
    // is refused. The suffix must match whole: "Am7" gives root 9 with 0, 3, 7, 10.
    if (!ReadPitchClass(name, rootPitchClass, &used)) return false;
    const std::string suffix = name.substr(used);
    for (const Quality& q : kQualities)
        if (suffix == q.suffix) {
            *intervals = q.intervals;
            return true;
        }
    return false;
}

bool ReadPattern(const std::string& pattern, const Section& section, int stepsPerBar, Instrument instrument,
                 int octave, float gain, std::vector<NoteEvent>* events, std::string* error) {
    std::vector<ChordAt> chords;
    if (!ChordTimeline(section, stepsPerBar, &chords, error)) return false;
    const int total = SectionSteps(section, stepsPerBar);

    std::vector<std::string> tokens;
    for (const std::string& w : Words(pattern)) {
        if (w == "|") {
            int filled = 0;
            for (const std::string& t : tokens) filled += t == "|" ? 0 : 1;
            if (filled % stepsPerBar != 0) {
                *error = "a bar of " + std::to_string(filled % stepsPerBar) + " steps before bar line " +
                         std::to_string(filled / stepsPerBar + 1) + " (a bar has " + std::to_string(stepsPerBar) + ")";
                return false;
            }
            continue;
        }
        tokens.push_back(w);
    }
    // An empty pattern is silence, not an error, and must leave before the division by its length.
    if (tokens.empty()) return true;
    const int length = static_cast<int>(tokens.size());
    if (total % length != 0) {
        *error = "a pattern of " + std::to_string(length) + " steps does not divide a section of " + std::to_string(total);
        return false;
    }

    // Kept as indices because the event list may move in memory as it grows.
    std::vector<size_t> sounding;  // events the next '-' extends
    for (int step = 0; step < total; ++step) {
        const std::string& token = tokens[step % length];
        if (token == "-") {
            // A '-' that opens the pattern holds over the last notes of the previous pass; after a
            // rest, or at the very start, it extends nothing.
            for (size_t i : sounding) ++(*events)[i].steps;
            continue;
        }
        sounding.clear();
        if (token == ".") continue;
        // Parts joined by '+' start together, each with its own accent: in "!1+5" only the 1 is
        // loud.
        for (std::string part : Split(token, '+')) {
            float velocity = 0.8f;
            if (!part.empty() && (part[0] == '!' || part[0] == '?')) {
                velocity = part[0] == '!' ? 1.0f : 0.5f;
                part = part.substr(1);
            }
            std::vector<float> pitches;
            // The chord is taken by the section's step, not the pattern's, so a repeated figure
            // follows the harmony. Notes from earlier steps stay in the list when a token fails.
            if (part.empty() || !TokenPitches(part, chords[step], octave, &pitches)) {
                *error = "cannot read \"" + token + "\"";
                return false;
            }
            for (float p : pitches) {
                sounding.push_back(events->size());
                events->push_back({instrument, p, step, 1, velocity * gain});
            }
        }
    }
    return true;
}

}  // namespace resgen

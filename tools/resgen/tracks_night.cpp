// The pieces of the mystery: the investigation (also the title music), the
// deduction, the accusation and the ending.
#include "tools/resgen/tracks.h"

namespace resgen {

// E minor, 80 bpm, sixteenth-note arpeggios. Four bars of intro (12 s, up to
// the loop position) and eight of body; intro and body both end on B7, so the
// body's end leads into the body's start and, on the title, into the intro.
Track InvestigationTheme() {
    Track t{"BGM_y3.ogg", 80, 4, 4, {4, "Em | Cmaj7 | Am7 | B7"},
                {8, "Em | Cmaj7 | Am7 | B7 | Em | G | Am7 | B7"}, GameLoopMs(2), true, 0.85f, 0.3f, {}};
    const std::string arpeggio = "1 5 8 3' 5' 3' 8 5";
    t.parts = {
        {Instrument::Piano, 3, 0.4f, arpeggio, arpeggio, 3},
        {Instrument::Pad, 3, 0.45f, Repeat("P " + Repeat("-", 15), 1), Repeat("P " + Repeat("-", 15), 1)},
        {Instrument::Bass, 2, 0.6f, "1 " + Repeat("-", 15), "1 - - - - - - - 5, - - - 1 - - -"},
        {Instrument::Bell, 0, 1.3f, "",
         "B4 - - - - - - - E5 - - - G5 - - - | F#5 - - - - - - - E5 - - - B4 - - - | "
         "C5 - - - - - - - E5 - - - A5 - - - | G5 - - - F#5 - - - D#5 - - - - - - - | "
         "E5 - - - - - - - G5 - - - B5 - - - | D6 - - - B5 - - - G5 - - - D5 - - - | "
         "E5 - - - - - - - C5 - - - A4 - - - | B4 - - - - - - - - - - - . . . ."},
    };
    return t;
}

// A minor, 120 bpm, loops from the start: a ticking sixteenth pulse, a
// plucked ostinato and a flute turning the question over.
Track DeductionTheme() {
    Track t{"BGM_y4_推理.ogg", 120, 4, 4, {0, ""},
                {16, "Am | F | Dm | E7 | Am | F | Dm7 | E7 | F | G | Em | Am | Dm | Bdim | E7sus4 | E7"},
                GameLoopMs(3), false, 0.8f, 0.22f, {}};
    t.parts = {
        {Instrument::Pluck, 3, 0.8f, "", "!1 ?5 8 ?5 3' ?5 8 ?5"},
        {Instrument::Strings, 3, 0.35f, "", "P " + Repeat("-", 15)},
        {Instrument::Bass, 2, 0.55f, "", "1 . 1 . 1 . 1 . 1 . 1 . 1 . 5, ."},
        {Instrument::HatClosed, 1, 0.35f, "", "x ?x ?x ?x"},
        {Instrument::Kick, 1, 0.6f, "", "x . . . . . . . x . . . . . . ."},
        {Instrument::Flute, 0, 0.85f, "",
         "E5 - - - - - - - . . . . . . . . | C5 - - - - - - - A4 - - - . . . . | "
         "D5 - - - F5 - - - E5 - - - D5 - - - | B4 - - - - - - - G#4 - - - . . . . | "
         "E5 - - - - - - - A5 - - - - - - - | G5 - - - F5 - - - E5 - - - C5 - - - | "
         "D5 - - - - - - - C5 - - - B4 - - - | G#4 - - - - - - - - - - - . . . . | "
         "A4 - - - C5 - - - F5 - - - - - - - | G5 - - - F5 - - - D5 - - - B4 - - - | "
         "E5 - - - - - - - G5 - - - - - - - | A5 - - - - - - - . . . . . . . . | "
         "F5 - - - E5 - - - D5 - - - A4 - - - | D5 - - - - - - - B4 - - - - - - - | "
         "A4 - - - - - - - B4 - - - - - - - | G#4 - - - - - - - - - - - . . . ."},
    };
    return t;
}

// C minor, 112 bpm. Eight bars of build-up (up to the loop position),
// then eight bars of full drive; both end on G7, which falls back to Cm.
Track AccusationTheme() {
    Track t{"BGM_y2_犯人はお前だ.ogg", 112, 4, 4, {8, "Cm | Cm | Ab | Ab | Fm | Fm | G7 | G7"},
                {8, "Cm | Ab | Bb | G7 | Cm | Ab | Fm | G7"}, GameLoopMs(1), false, 0.75f, 0.2f, {}};
    const std::string pulse = "!1 1 8 1 !1 1 8 1 !1 1 8 1 !1 1 8 1";
    const std::string stabs = "!P - . . . . !P - . . . . . . . .";
    t.parts = {
        {Instrument::Strings, 3, 0.9f, Rests(4 * 16) + Repeat(pulse, 4), pulse},
        {Instrument::Strings, 4, 0.5f, Repeat(stabs, 4) + Repeat("P " + Repeat("-", 15), 4), stabs},
        {Instrument::Bass, 2, 0.8f, "!1 . . 1 . . 1 . !1 . . 1 . . 5, .", "!1 . . 1 . . 1 . !1 . . 1 . . 5, ."},
        {Instrument::Timpani, 2, 0.45f, "!1 " + Rests(7) + "?1 " + Rests(7), "!1 " + Rests(15)},
        {Instrument::Kick, 1, 0.75f, Rests(4 * 16) + Repeat("x . . . . . . . x . . . . . . .", 4),
         "x . . . x . . . x . . . x . x ."},
        {Instrument::Snare, 1, 0.5f, Rests(6 * 16) + Repeat(". . . . x . . . . . . . x . . .", 1) + ". . . . x . . . x . x . x x x x",
         ". . . . x . . . . . . . x . . ."},
        {Instrument::HatClosed, 1, 0.35f, "", "x ?x x ?x"},
        {Instrument::Crash, 1, 0.6f, "", "x " + Rests(8 * 16 - 1)},
        {Instrument::Strings, 0, 1.3f, "",
         "G5 - - - - - - - Eb5 - - - C5 - - - | C6 - - - - - - - Ab5 - - - Eb5 - - - | "
         "D6 - - - - - - - Bb5 - - - F5 - - - | G5 - - - B5 - - - D6 - - - - - - - | "
         "Eb6 - - - D6 - - - C6 - - - G5 - - - | Ab5 - - - G5 - - - F5 - - - Eb5 - - - | "
         "F5 - - - Ab5 - - - C6 - - - Eb6 - - - | D6 - - - - - - - B5 - - - - - - -"},
    };
    return t;
}

// G major, 95 bpm. Ten bars of piano alone with a bell (up to the
// loop position), then eight bars with strings singing over a descending bass.
Track EndingTheme() {
    Track t{"BGM_y5.ogg", 95, 4, 2, {10, "G | D | Em | C | G | D | C | D | C | D"},
                {8, "G | D | Em | Bm | C | G | Am7 | D"}, GameLoopMs(4), false, 0.85f, 0.3f, {}};
    const std::string arpeggio = "1 5 8 3' 5' 3' 8 5";
    t.parts = {
        {Instrument::Piano, 3, 0.45f, arpeggio, arpeggio, 2},
        {Instrument::Bell, 0, 1.2f,
         Rests(4 * 8) + "D5 - - - - - - - | F#5 - - - - - - - | E5 - - - G5 - - - | F#5 - - - A5 - - - | "
                        "G5 - - - E5 - - - | F#5 - - - - - . .",
         ""},
        {Instrument::Bass, 2, 0.6f, "", "1 - - - 5, - - -"},
        {Instrument::Pad, 3, 0.35f, "", "P - - - - - - -"},
        {Instrument::Strings, 0, 1.3f, "",
         "D5 - - - G5 - - - | F#5 - - - A5 - - - | G5 - - - F#5 - E5 - | D5 - - - - - - - | "
         "E5 - - - G5 - C6 - | B5 - - - A5 - G5 - | A5 - - - G5 - E5 - | F#5 - - - - - - -"},
    };
    return t;
}

}  // namespace resgen

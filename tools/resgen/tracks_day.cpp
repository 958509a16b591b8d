// The daytime pieces: arrival, the two conversations and the town chime.
#include "tools/resgen/tracks.h"

namespace resgen {

// D major, 104 bpm, sixteen bars that loop from the start: the last bar's
// A7 turns back to the D of the first.
Track ArrivalTheme() {
    Track t{"BGM_y1.ogg", 104, 4, 2, {0, ""},
                {16, "D | A | Bm | G | D | A | G A | D | Bm | F#m | G | D | Em | A7 | G | A7"},
                GameLoopMs(0), false, 0.78f, 0.22f, {}};
    t.parts = {
        {Instrument::Flute, 0, 1.0f, "",
         "F#4 - A4 - D5 - - - | C#5 - B4 A4 E4 - - - | D5 - C#5 B4 F#4 - B4 - | A4 - G4 F#4 G4 - - - | "
         "F#4 - A4 - D5 - E5 - | F#5 - E5 - C#5 - A4 - | B4 - D5 - C#5 - E5 - | D5 - - - . . A4 B4 | "
         "D5 - C#5 - B4 - F#4 - | A4 - F#4 - C#5 - - - | B4 - A4 G4 B4 - D5 - | A4 - - - F#4 - A4 - | "
         "G4 - B4 - E5 - D5 - | C#5 - B4 - A4 - G4 - | F#4 - G4 - B4 - A4 - | E4 - - - . . . ."},
        {Instrument::EPiano, 4, 0.55f, "", "P - . P . P - ."},
        {Instrument::Pluck, 4, 0.8f, "", "1 5 8 5 9 5 8 5"},
        {Instrument::Bass, 2, 0.8f, "", "1 - . 1 . 5, . 8,"},
        {Instrument::Kick, 1, 0.7f, "", "x . . x x . . ."},
        {Instrument::Snare, 1, 0.45f, "", ". . x . . . x ."},
        {Instrument::HatClosed, 1, 0.4f, "", "x ?x x ?x x ?x x ?x"},
    };
    return t;
}

// F major, 150 bpm: a one-beat pickup (all that comes before the loop position),
// then sixteen bouncing bars whose last beat is the pickup again.
Track LightTalk() {
    Track t{"会話1.ogg", 150, 4, 2, {0, "C7", 2},
                {16, "F | Dm | Gm7 | C7 | F | Dm | Gm7 | C7 | Bb | C7 | Am | Dm | Gm7 | C7 | F | C7"},
                GameLoopMs(5), false, 0.7f, 0.16f, {}};
    t.parts = {
        {Instrument::Bell, 0, 0.9f, "D5 E5",
         "F5 . C5 . A4 . C5 . | D5 . A4 . F4 . A4 . | Bb4 . D5 . F5 . E5 D5 | E5 . C5 . . . D5 E5 | "
         "F5 . C5 . A4 . F5 . | A5 . F5 . D5 . F5 . | G5 F5 E5 D5 C5 . Bb4 . | C5 - - - . . . . | "
         "D5 . F5 . Bb5 . A5 G5 | E5 . G5 . C6 . Bb5 A5 | A5 . E5 . C5 . E5 . | D5 . F5 . A5 . G5 F5 | "
         "G5 . D5 . Bb4 . D5 . | E5 . G5 . Bb5 . G5 E5 | F5 . A5 . F5 . C5 . | C5 . . . Bb4 . D5 E5"},
        {Instrument::Pluck, 2, 0.9f, "", "1 . 5 . 8 . 5 ."},
        {Instrument::Pluck, 4, 0.4f, "", ". P . P . P . P"},
        {Instrument::Rim, 1, 0.5f, "", ". . x . . . x ."},
        {Instrument::Shaker, 1, 0.5f, "", "x ?x x ?x x ?x x ?x"},
        {Instrument::Kick, 1, 0.5f, "", "x . . . x . . ."},
    };
    return t;
}

// D minor, 80 bpm: sparse and watchful. The plucked bass walks and its last
// beat (C#) is the one-beat pickup before the loop position.
Track UneasyTalk() {
    Track t{"会話3.ogg", 80, 4, 2, {0, "A7", 2},
                {8, "Dm | Bb | Gm | A7 | Dm | Bbmaj7 | Em7b5 | A7"}, GameLoopMs(6), false, 0.82f, 0.25f, {}};
    t.parts = {
        {Instrument::Pluck, 0, 1.0f, "C#2 .",
         "D2 . F2 . A2 . F2 . | Bb1 . D2 . F2 . D2 . | G1 . Bb1 . D2 . Bb1 . | A1 . C#2 . E2 . C#2 . | "
         "D2 . A1 . D2 . F2 . | Bb1 . F2 . A2 . F2 . | E2 . G2 . Bb2 . G2 . | A1 . E2 . A1 . C#2 ."},
        {Instrument::Strings, 3, 0.45f, "", "P - - - - - - -"},
        {Instrument::Vibes, 0, 0.9f, "",
         ". . A4 - - - F4 - | D5 - - - . . . . | . . Bb4 - A4 - G4 - | E4 - - - C#5 - - - | "
         ". . F5 - E5 - D5 - | A4 - - - . . . . | . . Bb4 - G4 - E4 - | C#5 - - - . . . ."},
        {Instrument::Rim, 1, 0.6f, "?x .", "?x . ?x . ?x . ?x ."},
    };
    return t;
}

// The five o'clock chime from the town's loudspeakers: a slow bell tune,
// then the bells ringing out over the sea. The game sets no loop position,
// so the whole piece repeats: the last ringing wraps into the first bars.
Track EveningChime() {
    Track t{"チャイム音.ogg", 60, 4, 1, {0, ""}, {5, "F"}, GameLoopMs(7), false, 0.9f, 0.4f, {}};
    t.parts = {
        {Instrument::TownBell, 0, 1.0f, "",
         "C5 A4 G4 F4 | G4 A4 F4 - | C5 D5 C5 A4 | F4 - - - | . . . ."},
        {Instrument::Bell, 0, 0.25f, "",
         "C6 A5 G5 F5 | G5 A5 F5 - | C6 D6 C6 A5 | F5 - - - | . . . ."},
        {Instrument::Pad, 3, 0.25f, "", "P - - - | P - - - | P - - - | P - - - | . . . ."},
    };
    return t;
}

}  // namespace resgen

// The eight pieces of the soundtrack, each with its own mood.
#pragma once

#include "tools/resgen/track.h"

namespace resgen {

// Each piece is composed for the loop position the built-in game sets on it
// (story/builtin/music.txt, by the track's place there; a test holds the two
// together); the render refuses a piece whose intro does not end at that
// position. A story folder with music of its own brings its files, so its
// loops do not touch these.
inline int GameLoopMs(int track) {
    constexpr int kLoops[] = {0, 17143, 12000, 0, 25263, 400, 750, -1};
    return kLoops[track];
}

Track ArrivalTheme();       // BGM_y1: a bright summer afternoon by the sea
Track AccusationTheme();    // BGM_y2_犯人はお前だ: the culprit is named
Track InvestigationTheme(); // BGM_y3: the mystery, and the title music
Track DeductionTheme();     // BGM_y4_推理: thinking it through
Track EndingTheme();        // BGM_y5: the bell rings again
Track LightTalk();          // 会話1: easy conversation
Track UneasyTalk();         // 会話3: a conversation with something unsaid
Track EveningChime();       // チャイム音: the town's five o'clock chime

}  // namespace resgen

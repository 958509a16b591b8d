// The eight pieces of the soundtrack, each with its own mood.
#pragma once

#include "story/music_tracks.h"
#include "tools/resgen/track.h"

namespace resgen {

// Each piece is composed for the loop position the game sets on it, taken
// from the game's own table by the track's place there; the render refuses
// a piece whose intro does not end at that position.
inline int GameLoopMs(int track) { return MusicTracks[track].loopPositionMs; }

Track ArrivalTheme();       // BGM_y1: a bright summer afternoon by the sea
Track AccusationTheme();    // BGM_y2_犯人はお前だ: the culprit is named
Track InvestigationTheme(); // BGM_y3: the mystery, and the title music
Track DeductionTheme();     // BGM_y4_推理: thinking it through
Track EndingTheme();        // BGM_y5: the bell rings again
Track LightTalk();          // 会話1: easy conversation
Track UneasyTalk();         // 会話3: a conversation with something unsaid
Track EveningChime();       // チャイム音: the town's five o'clock chime

}  // namespace resgen

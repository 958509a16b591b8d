// The eight pieces of the soundtrack, each with its own mood.
#pragma once

#include "tools/resgen/track.h"

namespace resgen {

TrackSpec ArrivalTheme();       // BGM_y1: a bright summer afternoon by the sea
TrackSpec AccusationTheme();    // BGM_y2_犯人はお前だ: the culprit is named
TrackSpec InvestigationTheme(); // BGM_y3: the mystery, and the title music
TrackSpec DeductionTheme();     // BGM_y4_推理: thinking it through
TrackSpec EndingTheme();        // BGM_y5: the bell rings again
TrackSpec LightTalk();          // 会話1: easy conversation
TrackSpec UneasyTalk();         // 会話3: a conversation with something unsaid
TrackSpec EveningChime();       // チャイム音: the town's five o'clock chime

}  // namespace resgen

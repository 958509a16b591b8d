// Renders the soundtrack and the typing sounds to Ogg Vorbis.
#include <cstdio>
#include <string>

#include "tools/ogg/ogg_encoder.h"
#include "tools/resgen/pictures.h"
#include "tools/resgen/tracks.h"

namespace resgen {

namespace {

// Mono at 44.1 kHz; quality 0.3 keeps eight tracks to a few megabytes.
constexpr float kQuality = 0.3f;

// In the order of the game's music table, which also gives each file its
// fixed Ogg serial number.
using Composer = Track (*)();
const Composer kTracks[] = {ArrivalTheme, AccusationTheme, InvestigationTheme, DeductionTheme,
                            EndingTheme,  LightTalk,       UneasyTalk,         EveningChime};

}  // namespace

void AddMusicJobs(Output& out, Jobs* jobs) {
    for (int k = 0; k < 8; ++k)
        jobs->push_back([&out, k] {
            const Track track = kTracks[k]();
            std::vector<float> pcm;
            Layout layout;
            std::string error;
            if (!RenderTrack(track, &pcm, &layout, &error)) {
                std::fprintf(stderr, "kelm-resgen: %s\n", error.c_str());
                return false;
            }
            const std::vector<uint8_t> file = ogg::EncodeVorbis(pcm, 1, kSampleRate, kQuality, k + 1);
            return !file.empty() && out.WriteBytes("resource/sound/" + track.file, file);
        });
}

}  // namespace resgen

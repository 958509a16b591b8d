/*
 * Queues one job per background; when run, each draws its picture and writes it to a numbered
 * file.
 */
#include "tools/resgen/backgrounds.h"

#include "tools/resgen/pictures.h"

namespace resgen {

void AddBackgroundJobs(Output& out, const Fonts& fonts, Jobs* jobs) {
    using Painter = Canvas (*)(const Fonts&, bool*);
    // Indexed by the background number of the story's lines.
    static const Painter kPainters[] = {DrawRoom, DrawCorridor, DrawOutdoors, DrawNight};
    for (int k = 0; k < 4; ++k)
        jobs->push_back([&out, &fonts, k] {
            bool ok = true;
            const Canvas picture = kPainters[k](fonts, &ok);
            // The picture is written even when ok is false; the job then still reports failure.
            return out.WritePicture("resource/img/bg/bg" + std::to_string(k) + ".png", picture) && ok;
        });
}

}  // namespace resgen

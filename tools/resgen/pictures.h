// The families of generated files. Each family adds its jobs to a list; a
// job writes one file or a few and returns false (having said why on
// stderr) if any failed. Jobs share nothing but the fonts and the output
// folder, so they may run on several threads and still give the same bytes.
#pragma once

#include <functional>
#include <vector>

#include "tools/resgen/output.h"

namespace resgen {

using Job = std::function<bool()>;
using Jobs = std::vector<Job>;

void AddTitleJobs(Output& out, const Fonts& fonts, Jobs* jobs);
void AddSystemJobs(Output& out, const Fonts& fonts, Jobs* jobs);
void AddBackgroundJobs(Output& out, const Fonts& fonts, Jobs* jobs);
void AddCharacterJobs(Output& out, Jobs* jobs);
void AddItemJobs(Output& out, const Fonts& fonts, Jobs* jobs);
void AddMusicJobs(Output& out, Jobs* jobs);
void AddSoundEffectJobs(Output& out, Jobs* jobs);
// Not game data: the icon an install puts on the desktop menu.
void AddIconJobs(Output& out, Jobs* jobs);

// Runs the jobs on `threads` threads; true when every job succeeded.
bool RunJobs(const Jobs& jobs, int threads);

}  // namespace resgen

// Shortest plays through a compiled story: to each of its endings (for the
// walkthrough) and to any one line (for the live preview, which restarts the
// story at the line the writer is working on with what a player would hold
// there). A play is a line entered with the flags and items of the way that
// led there, worked out as the game does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/storyc/compiled_story.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_names.h"

namespace storyc {

struct PlayStep {
    int line = 0;  // the line entered
    int pick = -1;  // the option or cell picked on the line before to get here; -1 for none
};

struct Playthrough {
    std::vector<PlayStep> steps;  // from line 0 to the line asked for (the ending line)
    int32_t flags[kFlagCount] = {};
    uint16_t owned = 0;  // bit k: item k held, after entering the last line
    int endPick = -1;    // an ending through a choice: the option or cell that ends the story
};

StoryView ViewOf(const CompiledStory& story);

// One shortest play (fewest lines) to each line from which the story ends,
// in the order of those lines. Expects a story that passed the checks.
std::vector<Playthrough> ShortestToEachEnding(const StoryView& story);

// The shortest play that enters `line`. False when no play reaches it.
bool ShortestTo(const StoryView& story, int line, Playthrough* out);

// True when some play enters `line` holding exactly `flags` and the items
// of `owned` (bit k: item k): a play the writer has made there is one the
// story still allows.
bool Reaches(const StoryView& story, int line, const int32_t (&flags)[kFlagCount], uint16_t owned);

// How a player names a pick on `line`: the option text, the face's name or
// the item's id. UTF-8.
std::string PickName(const CompiledStory& story, int line, int pick);

}  // namespace storyc

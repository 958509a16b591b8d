// Where the writer was, after an edit: the same line found again in the new
// compile of the story.
#pragma once

#include "tools/storyc/compiled_story.h"

namespace preview {

// The line of `after` that stands for line `line` of `before`: the line at
// the same offset from the same label while its text is unchanged; else a
// line with the same text (the nearest to that place), since lines moved;
// else the same offset from the label (the line's own text was edited);
// else the same index, kept inside the story.
int FindLineAgain(const storyc::CompiledStory& before, int line, const storyc::CompiledStory& after);

}  // namespace preview

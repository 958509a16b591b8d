// The five story files as the game reads them: comma-separated fields, one
// record a line, every record ending in a line feed, Shift-JIS text.
#pragma once

#include <string>

#include "tools/storyc/compiled_story.h"

namespace storyc {

struct StoryFileText {
    const char* name;  // under resource/text/
    int columns;
    int capacity;  // the reader's field buffer, terminator included
    std::string bytes;
};

constexpr int kStoryFileCount = 5;

// Lines, choices, branches, flag sets, items, in that order.
void FormatStoryFiles(const CompiledStory& story, StoryFileText (&files)[kStoryFileCount]);

// Writes the five files under outDir/resource/text/, replacing them together:
// each is written beside its target, and the targets are replaced only once
// all five are written, so a failure leaves the previous five as they were
// and no temporary behind. False with `error` set when a file cannot be
// written or replaced.
bool WriteStoryFiles(const StoryFileText (&files)[kStoryFileCount], const std::string& outDir,
                     std::string* error);

}  // namespace storyc

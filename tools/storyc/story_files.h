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

// Writes each file under outDir/resource/text/, replacing it whole (written
// beside it and renamed, so the game never sees half a file). False with
// `error` set when a file cannot be written.
bool WriteStoryFiles(const StoryFileText (&files)[kStoryFileCount], const std::string& outDir,
                     std::string* error);

}  // namespace storyc

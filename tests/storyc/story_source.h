// Compiles small stories written inline in a test, the way kelm-storyc
// compiles a story folder, keeping every diagnostic for the test to look at.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/story_compiler.h"

struct CompileResult {
    storyc::CompiledStory story;
    storyc::Diagnostics diagnostics;
    storyc::StoryFileText files[storyc::kStoryFileCount];
    storyc::RouteSummary routes;

    // Every diagnostic, one per line, for failure messages.
    std::string Messages() const;
    // True when an error (or a warning, if asked) at file:line says `text`.
    bool Says(const std::string& file, int line, const std::string& text,
              bool warning = false) const;
};

// Twelve items i0 to i11, each with a name and two description rows.
std::string TwelveItems();
// No width limit but the hard one, so the cases test one thing at a time.
storyc::WidthLimit NoWidthLimit();

// The scripts are named a.story, b.story, ... in the order given. The build
// checks run only when compiling reported no error, as in kelm-storyc.
CompileResult CompileSources(const std::string& items, const std::vector<std::string>& scripts,
                             const storyc::WidthLimit& width = NoWidthLimit());

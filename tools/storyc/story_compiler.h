// From the writer's sources to the game's records: labels become line
// numbers, flag names become flag indices, text becomes Shift-JIS, and every
// limit of the game's files is checked on the way.
#pragma once

#include <string>
#include <vector>

#include "platform/font_file.h"
#include "tools/storyc/compiled_story.h"
#include "tools/storyc/item_list.h"
#include "tools/storyc/script.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_files.h"
#include "tools/storyc/story_folder.h"

namespace storyc {

// How wide a row may be drawn. The message window's rows start at x 48 and
// must stay left of the window's inner edge at about x 592.
struct WidthLimit {
    const platform::FontFile* font = nullptr;  // measure in pixels when given
    int maxPixels = 544;
    int maxBytes = 52;  // without a font: 26 full-width characters
    bool warnOnly = false;
};

CompiledStory CompileStory(const std::vector<ScriptLine>& script,
                           const std::vector<ItemSource>& items, const WidthLimit& width,
                           Diagnostics* out);

// The whole pipeline from a story folder: its cast.txt, music.txt and
// game.txt (or the built-in folder's), read into `tables` when given and
// made the names the story may use, then items.txt and the *.story files.
CompiledStory CompileStoryFolder(const std::string& folder, const std::string& builtinFolder,
                                 const WidthLimit& width, Diagnostics* out, FolderTables* tables = nullptr);

// Runs the build checks on a compiled story and on the bytes of its files,
// reporting each fault at the place in the writer's files it comes from, and
// formats the files into `files`.
void CheckCompiledStory(const CompiledStory& story, StoryFileText (&files)[kStoryFileCount],
                        RouteSummary* routes, Diagnostics* out);

}  // namespace storyc

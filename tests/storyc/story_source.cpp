/*
 * Compiles item and script texts held in memory and keeps all that was reported. The built-in
 * names are set once during static initialisation, because parsing looks them up in state shared
 * by all tests. CompileSources then parses the items, parses the scripts against them and
 * compiles, every step adding to one list of diagnostics, which Messages and Says search.
 */
#include "tests/storyc/story_source.h"

#include "tools/storyc/story_names.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The stories written in the tests use the built-in cast and music, as a
// story folder without cast.txt and music.txt does.
const bool gBuiltinNames = [] {
    storyc::FolderTables tables;
    storyc::Diagnostics diagnostics;
    if (!storyc::ReadFolderTables(KELM_BUILTIN_STORY_DIR, KELM_BUILTIN_STORY_DIR, &tables, &diagnostics)) {
        std::fprintf(stderr, "cannot read the built-in tables in %s\n", KELM_BUILTIN_STORY_DIR);
        // No test is running yet that could report the failure.
        std::abort();
    }
    storyc::UseFolderNames(tables);
    return true;
}();

}  // namespace

std::string CompileResult::Messages() const {
    std::string all;
    for (const storyc::Diagnostic& d : diagnostics.All()) all += storyc::Format(d) + "\n";
    return all.empty() ? "(no diagnostics)\n" : all;
}

bool CompileResult::Says(const std::string& file, int line, const std::string& text,
                         bool warning) const {
    for (const storyc::Diagnostic& d : diagnostics.All()) {
        // File, line and kind must match exactly, the text only in part; a warning does not
        // satisfy a search for an error.
        if (d.where.file == file && d.where.line == line && d.warning == warning &&
            d.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string TwelveItems() {
    std::string items;
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        items += "item i" + n + ": 品" + n + "\n  説明" + n + "の一\n  説明" + n + "の二\n";
    }
    return items;
}

storyc::WidthLimit NoWidthLimit() {
    storyc::WidthLimit width;
    width.maxBytes = 0;
    return width;
}

CompileResult CompileSources(const std::string& items, const std::vector<std::string>& scripts,
                             const storyc::WidthLimit& width) {
    CompileResult result;
    const auto itemList = storyc::ParseItemList(storyc::SplitSource(items, "items.txt"),
                                                &result.diagnostics);
    std::vector<std::vector<storyc::SourceLine>> files;
    for (size_t i = 0; i < scripts.size(); ++i) {
        // One letter for each script: index 0 is a.story, 25 is z.story.
        const std::string name = std::string(1, static_cast<char>('a' + i)) + ".story";
        files.push_back(storyc::SplitSource(scripts[i], name));
    }
    const auto script = storyc::ParseScript(files, itemList, &result.diagnostics);
    result.story = storyc::CompileStory(script, itemList, width, &result.diagnostics);
    // After an error, files and routes stay as constructed.
    if (!result.diagnostics.HasErrors()) {
        storyc::CheckCompiledStory(result.story, result.files, &result.routes, &result.diagnostics);
    }
    return result;
}

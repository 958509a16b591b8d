// kelm-storyc SRC_DIR GAME_DIR: turns the writer's story folder into a whole
// game folder (the five story files under resource/text/, the description
// the engine reads, the pictures, sounds and fonts), or says in
// "file:line: message" form why it cannot. It can also draw the story as a
// map (--map) and write a walkthrough of every ending (--walkthrough).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_compiler.h"
#include "tools/storyc/game_media.h"
#include "tools/storyc/story_folder.h"
#include "tools/storyc/story_files.h"
#include "tools/storyc/story_map.h"
#include "tools/storyc/story_walkthrough.h"

namespace {

constexpr const char* kUsage =
    "usage: kelm-storyc [--builtin DIR] [--font DFT] [--row-pixels N] [--width-warnings]\n"
    "                   [--map FILE.svg] [--walkthrough DIR] SRC_DIR GAME_DIR\n"
    "  --builtin DIR     the fonts, pictures, sounds and tables of the built-in game\n"
    "                    (default: the ones this build made)\n"
    "  --font DFT        the story font rows are measured with (default: the game's\n"
    "                    GAME_DIR/resource/azuki.dft, else the built-in one)\n"
    "  --row-pixels N    widest row in pixels (default 544: x 48 to 592); 0: no limit\n"
    "  --width-warnings  report rows that are too wide as warnings, not errors\n"
    "  --map FILE.svg    draw the story as a map of its stretches and choices\n"
    "  --walkthrough DIR print the picks of a shortest play to each ending and write\n"
    "                    a kelm-play script for each into DIR\n";

// Takes a whole number from 0 to 100000 and nothing after it: "544" passes, "12px" stops at the p
// and is refused, and a number too long for strtol comes back clamped and fails the range test.
// *out changes only on success, so a default already in it survives.
bool Number(const char* text, int* out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || v < 0 || v > 100000) return false;
    *out = static_cast<int>(v);
    return true;
}

// Rows are measured with the font the game draws them in, wherever the
// writer runs the compiler from: a count of bytes passes rows of W that run
// out of the window and stops rows of あ that fit.
std::string FindStoryFont(const std::string& outDir, const std::string& builtin) {
    std::vector<std::string> places{outDir + "/resource/azuki.dft", builtin + "/resource/azuki.dft"};
    for (const std::string& place : places) {
        std::error_code code;
        if (std::filesystem::is_regular_file(place, code)) return place;
    }
    std::string looked;
    for (const std::string& place : places) looked += "\n  " + place;
    std::fprintf(stderr, "kelm-storyc: cannot find the story font, which rows are measured "
                         "with; build the game first (it bakes resource/azuki.dft) or pass "
                         "--font. Looked in:%s\n", looked.c_str());
    return "";
}

// Prints in the order the reports were made and gives the exit code: 1 if one of them is an error,
// 0 if there are only warnings or nothing.
int PrintAll(const storyc::Diagnostics& diagnostics) {
    for (const storyc::Diagnostic& d : diagnostics.All()) {
        std::fprintf(stderr, "%s\n", storyc::Format(d).c_str());
    }
    return diagnostics.HasErrors() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    storyc::WidthLimit width;
    platform::FontFile font;
    std::string paths[2], mapPath, walkthroughDir, fontPath, builtinPath;
    int pathCount = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--builtin" && hasValue) {
            builtinPath = argv[++i];
        } else if (arg == "--font" && hasValue) {
            fontPath = argv[++i];
        } else if (arg == "--row-pixels" && hasValue && Number(argv[i + 1], &width.maxPixels)) {
            ++i;
        } else if (arg == "--map" && hasValue) {
            mapPath = argv[++i];
        } else if (arg == "--walkthrough" && hasValue) {
            walkthroughDir = argv[++i];
        } else if (arg == "--width-warnings") {
            width.warnOnly = true;
        } else if (arg.rfind("--", 0) != 0 && pathCount < 2) {
            paths[pathCount++] = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (pathCount != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string builtin = storyc::BuiltinFolder(builtinPath);
    if (fontPath.empty()) fontPath = FindStoryFont(paths[1], builtin);
    if (fontPath.empty()) return 2;
    if (!font.Load(fontPath.c_str())) {
        std::fprintf(stderr, "kelm-storyc: cannot read the font %s\n", fontPath.c_str());
        return 2;
    }
    width.font = &font;

    storyc::Diagnostics diagnostics;
    storyc::FolderTables tables;
    const storyc::CompiledStory story = storyc::CompileStoryFolder(paths[0], builtin, width, &diagnostics, &tables);
    if (diagnostics.HasErrors()) return PrintAll(diagnostics);

    storyc::RouteSummary routes;
    storyc::StoryFileText files[storyc::kStoryFileCount];
    storyc::CheckCompiledStory(story, files, &routes, &diagnostics);
    if (diagnostics.HasErrors()) return PrintAll(diagnostics);

    // The description and the media before the story, so the story files
    // never name what the folder does not hold yet.
    if (!storyc::WriteGameFolder(paths[0], builtin, tables, paths[1], &diagnostics)) return PrintAll(diagnostics);
    std::string error;
    if (!storyc::WriteStoryFiles(files, paths[1], &error)) {
        std::fprintf(stderr, "kelm-storyc: %s\n", error.c_str());
        return 1;
    }
    PrintAll(diagnostics);
    if (!mapPath.empty() && !storyc::RenderSvg(storyc::StoryMapDot(storyc::BuildStoryMap(story)),
                                               mapPath, &error)) {
        std::fprintf(stderr, "kelm-storyc: %s\n", error.c_str());
        return 1;
    }
    if (!walkthroughDir.empty()) {
        const auto walkthroughs = storyc::MakeWalkthroughs(story);
        std::fputs(storyc::DescribeWalkthroughs(walkthroughs).c_str(), stdout);
        if (!storyc::WriteWalkthroughs(walkthroughs, walkthroughDir, &error)) {
            std::fprintf(stderr, "kelm-storyc: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("kelm-storyc: %zu lines, %zu choices, %zu branches, %zu flag sets, %zu items; "
                "%zu endings, %d play states checked\n",
                story.lines.size(), story.choices.size(), story.branches.size(),
                story.flagSets.size(), story.items.size(), routes.endingLines.size(),
                routes.statesExplored);
    return 0;
}

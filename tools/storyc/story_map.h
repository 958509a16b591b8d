// The story as one picture: a box for each stretch of lines that is read
// straight through (from a label to the next "->"), arrows for every way on,
// the script files as clusters. The facts are worked out here; Graphviz's
// dot lays them out and draws the SVG.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/compiled_story.h"

namespace storyc {

struct MapBox {
    int firstLine = 0, lastLine = 0;  // line indices, both included
    std::string file;                 // the script file, as the compiler named it
    int firstSourceLine = 0, lastSourceLine = 0;
    std::string title;  // its label; "start" for the first box without one
    std::string text;   // the first line's first row, cut to one row of the map
    std::vector<std::string> marks;  // "12: gains key", "30: sets alibi = 1"
    bool ending = false;             // the story ends after its last line
};

// An arrow from a box to a box, or to the end of the story (`to` -1) when a
// choice or a branch leads straight there.
struct MapArrow {
    enum Kind { Plain, Option, Branch };
    int from = 0, to = 0;
    Kind kind = Plain;
    std::string label;  // option text, face or item names, the branch test or "else"
};

struct StoryMap {
    std::vector<MapBox> boxes;
    std::vector<MapArrow> arrows;
};

// Expects a story that compiled without errors.
StoryMap BuildStoryMap(const CompiledStory& story);

// The map in Graphviz's dot language.
std::string StoryMapDot(const StoryMap& map);

// Lays the graph out with dot and writes it as SVG. False with a message
// when Graphviz refuses the graph or the file cannot be written.
bool RenderSvg(const std::string& dot, const std::string& path, std::string* error);

// The first `characters` characters of a UTF-8 text, with "…" when cut.
std::string CutText(const std::string& utf8, int characters);

}  // namespace storyc

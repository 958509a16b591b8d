// A walkthrough of every ending: for each, the picks of one shortest play
// and a kelm-play script that plays it from the title's first frame to that
// ending and back to the title, clicking as a player would.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/compiled_story.h"

namespace storyc {

struct Walkthrough {
    int endLine = 0;
    std::string name;                // the label the ending's stretch starts at
    std::string where;               // "file:line" of the ending line
    std::vector<std::string> picks;  // option texts, "face NAME", "item ID"
    std::string script;              // for kelm-play
};

// Expects a story that passed the build checks.
std::vector<Walkthrough> MakeWalkthroughs(const CompiledStory& story);

// One line per ending: "where (name): pick -> pick -> ...".
std::string DescribeWalkthroughs(const std::vector<Walkthrough>& walkthroughs);

// Writes NN_name.play for each into `folder`, made if missing.
bool WriteWalkthroughs(const std::vector<Walkthrough>& walkthroughs, const std::string& folder,
                       std::string* error);

}  // namespace storyc

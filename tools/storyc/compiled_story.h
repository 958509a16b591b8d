// The story as the game will read it: records of the game's own table types,
// each with the place in the source it came from, so that any later check
// can name the writer's file and line.
#pragma once

#include <string>
#include <vector>

#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"
#include "tools/storyc/diagnostics.h"

namespace storyc {

struct CompiledStory {
    std::vector<LineRecord> lines;
    std::vector<ChoiceRecord> choices;
    std::vector<BranchRecord> branches;
    std::vector<FlagSetRecord> flagSets;
    std::vector<ItemRecord> items;

    std::vector<SourcePos> lineWhere, choiceWhere, branchWhere, flagSetWhere, itemWhere;
    std::vector<std::string> flagNames;  // by flag index
    // What the writer called things, for the story map and the walkthrough.
    std::vector<std::vector<std::string>> lineLabels;  // by line
    std::vector<std::string> itemIds;                  // by item
};

}  // namespace storyc

// The checks a story must pass before the game may read it, made on the
// game's own record types so that the same checks run on what the compiler
// is about to write and on what the game reads back from the files.
#pragma once

#include <string>
#include <vector>

#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace storyc {

// What the writer called things, when known: the checks then name a line by
// its file:line and flags and items by name rather than by index.
struct StoryNames {
    std::vector<std::string> lines;  // "file:line"
    std::vector<std::string> flags;
    std::vector<std::string> items;
};

struct StoryView {
    const LineRecord* lines = nullptr;
    int lineCount = 0;
    const ChoiceRecord* choices = nullptr;
    int choiceCount = 0;
    const BranchRecord* branches = nullptr;
    int branchCount = 0;
    const FlagSetRecord* flagSets = nullptr;
    int flagSetCount = 0;
    const ItemRecord* items = nullptr;
    int itemCount = 0;
    const StoryNames* names = nullptr;
};

enum class StoryFile { Lines, Choices, Branches, FlagSets, Items };

// A fault in one record of one file.
struct Finding {
    StoryFile file;
    int record;
    std::string message;
};

const char* StoryFileName(StoryFile file);  // "lines_test.dat", ...
std::string Describe(const Finding& f);      // "lines_test.dat record 12: ..."

// Every field within the range the game expects, every reference to a record
// the files fill, every record used, texts within their buffers.
std::vector<Finding> CheckRecords(const StoryView& story);

struct RouteSummary {
    int statesExplored = 0;
    int linesReached = 0;
    std::vector<int> endingLines;  // lines from which the story ends, in order
};

// Plays every way through the story from line 0 with nothing held and every
// flag 0, taking every option of every choice and working out each branch
// from the flags and items of that play. Finds lines no play reaches, lines
// from which the end can no longer be reached (a loop without a choice, an
// item choice with nothing held), and moves into records the files do not
// fill. Expects CheckRecords to have passed.
std::vector<Finding> CheckRoutes(const StoryView& story, RouteSummary* summary);

// Both, the routes only when the records are sound.
std::vector<Finding> CheckStory(const StoryView& story, RouteSummary* summary);

// The bytes of one written story file: every line holds exactly `columns`
// fields and ends in a line feed, no field reaches `capacity`, and there is
// no carriage return and no 0xFF byte. Gives one message per fault, naming
// the file's line from 1.
std::vector<std::string> CheckFileLayout(const std::string& bytes, int columns, int capacity);

}  // namespace storyc

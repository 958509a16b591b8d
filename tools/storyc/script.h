// A story script as the writer wrote it, one entry per script line (one
// screen of text), with the stage it is shown on already worked out and the
// names that can only be checked once every file is read (labels, flags)
// still as text.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/diagnostics.h"
#include "tools/storyc/item_list.h"
#include "tools/storyc/source_text.h"

namespace storyc {

// A name used somewhere and resolved later, with where it was written.
struct NameRef {
    SourcePos where;
    std::string name;
};

// The staging carries on from line to line in the order the lines are
// written; each @ directive changes one part of it.
struct Stage {
    bool shown = true;
    int background = 0;
    int left = -1, leftExpression = 0;
    int right = -1, rightExpression = 0;
    int bgm = -1;
};

// The parts of the stage a writer restates with an @ directive; a line that
// does not restate a part takes it from the line written above it.
enum StagePart : unsigned {
    StageShownPart = 1,
    BackgroundPart = 2,
    LeftPart = 4,
    RightPart = 8,
    MusicPart = 16,
};

enum class Flow {
    Next,        // the line written after it
    Jump,        // -> label
    End,         // -> end
    Branch,      // -> if ...: label / -> else: label
    TextChoice,  // + option -> label, the rows are the options
    FaceChoice,  // -> face NAME: label
    ItemChoice,  // -> item ID: label
};

struct Test {
    SourcePos where;
    bool isItem = false;
    NameRef flag;     // a flag test
    int item = -1;    // an item test
    int value = 0;    // flag value, or 1 for "has" and 0 for "lacks"
};

// One option of a choice: the cell (face or item index, -1 for "*"), or for
// a text choice the option text, and where it leads.
struct Option {
    SourcePos where;
    int cell = -1;
    NameRef target;
};

struct ScriptLine {
    SourcePos where;
    std::vector<NameRef> labels;
    std::vector<SourceLine> rows;  // UTF-8 text; for a text choice, the options
    int speakerSide = 0;
    Stage stage;
    unsigned restated = 0;  // StagePart bits set by directives right before the line
    int gainItem = -1;
    bool setsFlag = false;
    NameRef flag;
    int flagValue = 0;
    int soundEffect = -1;

    Flow flow = Flow::Next;
    SourcePos flowWhere;
    NameRef jumpTarget;  // Jump
    std::vector<Test> tests;  // Branch
    NameRef thenTarget, elseTarget;  // Branch
    std::vector<Option> options;  // TextChoice, FaceChoice, ItemChoice
    bool hasElse = false;
};

// Parses the script files in order. Each file continues the stage where the
// previous one left it.
std::vector<ScriptLine> ParseScript(const std::vector<std::vector<SourceLine>>& files,
                                    const std::vector<ItemSource>& items, Diagnostics* out);

}  // namespace storyc

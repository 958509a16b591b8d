// `table NAME FIRST LAST`: story tables as the game holds them, every field
// by its name, so an author can check what the files were read as.
#include <cstdio>

#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"
#include "tools/play/json.h"

namespace {

// These chain onto a JsonLine and expect the record in a local named r. The field's spelling
// becomes the key, so renaming a member renames it in the output. TEXT and INTS measure with
// sizeof, so they need true arrays, not pointers.
#define TEXT(field) Key(#field).SjisString(r.field, sizeof r.field)
#define INT(field) Key(#field).Int(r.field)
#define INTS(field) Key(#field).Ints(r.field, sizeof r.field / sizeof r.field[0])

void Line(JsonLine& j, int i) {
    const LineRecord& r = LineTable[i];
    j.INT(rowCount).Key("rows").Open('[');
    // Prints every row, also those past rowCount. The reference keeps the array type; a copy by
    // plain auto would decay to a pointer and sizeof would give the pointer's size.
    for (const auto& row : r.rows) j.SjisString(row, sizeof row);
    j.Close(']');
    j.INT(stageShown).INT(leftCharacter).INT(rightCharacter).INT(leftExpression)
        .INT(rightExpression).INT(speakerSide).INT(speakerCharacter).INT(background)
        .INT(gainItem).INT(column12).INT(choice).INT(branch).INT(flagSet).INT(bgm)
        .INT(nextLine).INT(column18).INT(soundEffect);
}

void Choice(JsonLine& j, int i) {
    const ChoiceRecord& r = ChoiceTable[i];
    j.INT(kind).INT(count).INTS(targets);
}

void Branch(JsonLine& j, int i) {
    const BranchRecord& r = BranchTable[i];
    j.INT(kind).INTS(testIndex).INTS(testValue).INT(thenLine).INT(elseLine);
}

void FlagSet(JsonLine& j, int i) {
    const FlagSetRecord& r = FlagSetTable[i];
    j.INT(flagIndex).INT(value);
}

void Item(JsonLine& j, int i) {
    const ItemRecord& r = ItemTable[i];
    j.TEXT(name).INT(owned).INT(icon).TEXT(description1).TEXT(description2);
}

void Character(JsonLine& j, int i) {
    const CharacterRecord& r = CharacterTable[i];
    j.TEXT(name).INTS(frames).INT(face);
}

void Bgm(JsonLine& j, int i) {
    const BgmTrack& r = BgmTable[i];
    j.INT(handle).INT(loopPositionMs);
}

#undef TEXT
#undef INT
#undef INTS

struct StoryTable {
    const char* name;
    int size;
    void (*print)(JsonLine&, int);
};

const StoryTable kTables[] = {
    {"lines", LineTableSize, Line},
    {"choices", DecisionTableSize, Choice},
    {"branches", DecisionTableSize, Branch},
    {"flagsets", DecisionTableSize, FlagSet},
    {"items", ItemCount, Item},
    {"characters", CharacterCount, Character},
    {"bgm", BgmCount, Bgm},
};

const StoryTable* Find(const std::string& name) {
    for (const StoryTable& t : kTables)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace

// An unknown name gives 0, the same as an empty table, so a caller that checks index < size before
// printing also rejects bad names.
int StoryTableSize(const std::string& name) {
    const StoryTable* t = Find(name);
    return t ? t->size : 0;
}

// The name must be one that Find knows and the index within 0 to size - 1: neither is checked here
// or in the print functions.
void PrintTableRecord(const std::string& name, int index) {
    const StoryTable* t = Find(name);
    JsonLine j;
    j.Open('{').Key("table").String(name).Key("index").Int(index);
    // Adds its fields to the object already open, so they follow table and index on the same line.
    t->print(j, index);
    j.Close('}');
    std::printf("%s\n", j.str().c_str());
}

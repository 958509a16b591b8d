// The script: one record per line of resource/text/lines_test.dat.
#pragma once

#include <cstdint>

constexpr int LineTableSize = 65535;
// One past the last record: a move to it (or beyond) ends the story.
constexpr int32_t LineEndSentinel = 65535;

struct LineRecord {
    int32_t rowCount;
    char rows[3][128];
    int32_t stageShown;
    int32_t leftCharacter;
    int32_t rightCharacter;
    int32_t leftExpression;
    int32_t rightExpression;
    int32_t speakerSide;
    int32_t speakerCharacter;  // not in the file: set at the end of each record
    int32_t background;
    int32_t gainItem;
    int32_t column12;
    int32_t choice;
    int32_t branch;
    int32_t flagSet;
    int32_t bgm;
    int32_t nextLine;
    int32_t column18;
    int32_t soundEffect;
};

extern LineRecord LineTable[LineTableSize];

int LoadLineTable();
// Empties what the loads wrote, as before the first load. A record written
// by other means is its writer's to empty.
void ResetLineTable();

#include "story/line_table.h"

#include <algorithm>

#include "platform/field_file.h"

LineRecord LineTable[LineTableSize];

namespace {

constexpr const char* kLinesPath = "resource/text/lines_test.dat";
constexpr int kLineColumns = 20;
constexpr int kLineFieldCapacity = 512;
constexpr int kFirstRowColumn = 1;
constexpr int kRowCount = 3;

// Where each number column of a line goes; the three text columns (1 to 3)
// have no entry.
constexpr int32_t LineRecord::*kNumberColumns[kLineColumns] = {
    &LineRecord::rowCount,
    nullptr,
    nullptr,
    nullptr,
    &LineRecord::stageShown,
    &LineRecord::leftCharacter,
    &LineRecord::rightCharacter,
    &LineRecord::leftExpression,
    &LineRecord::rightExpression,
    &LineRecord::speakerSide,
    &LineRecord::background,
    &LineRecord::gainItem,
    &LineRecord::column12,
    &LineRecord::choice,
    &LineRecord::branch,
    &LineRecord::flagSet,
    &LineRecord::bgm,
    &LineRecord::nextLine,
    &LineRecord::column18,
    &LineRecord::soundEffect,
};

// One past the last record the loads have written since the table was
// emptied. The table is 30 MB and a story uses a small part of it: emptying
// only that part leaves the rest of its pages untouched, as they were at
// start.
int gWrittenRecords = 0;

void StoreLineField(int record, int column, const char* text, int length) {
    if (record >= LineTableSize) return;
    gWrittenRecords = std::max(gWrittenRecords, record + 1);
    LineRecord& line = LineTable[record];
    if (column >= kFirstRowColumn && column < kFirstRowColumn + kRowCount) {
        char* row = line.rows[column - kFirstRowColumn];
        CopyStoryText(row, sizeof line.rows[0], text, length);
        return;
    }
    line.*kNumberColumns[column] = ParseStoryNumber(text);
}

// The name plate shows speakerCharacter's name; side 3 shows a fixed name and
// any other side none, so those leave it as it was.
void SetSpeaker(int record) {
    if (record >= LineTableSize) return;
    gWrittenRecords = std::max(gWrittenRecords, record + 1);
    LineRecord& line = LineTable[record];
    switch (line.speakerSide) {
    case 0: line.speakerCharacter = -1; break;
    case 1: line.speakerCharacter = line.leftCharacter; break;
    case 2: line.speakerCharacter = line.rightCharacter; break;
    default: break;
    }
}

}  // namespace

int LoadLineTable() {
    return ReadStoryFile(kLinesPath, kLineColumns, kLineFieldCapacity, StoreLineField, SetSpeaker);
}

void ResetLineTable() {
    std::fill(LineTable, LineTable + gWrittenRecords, LineRecord{});
    gWrittenRecords = 0;
}

// The pieces of the game screen, shared by the files that draw them.
#pragma once

#include <cstddef>

struct LineRecord;

// The line being shown, or null when CurrentLine is outside the table.
const LineRecord* ShownLine();

void DrawStage(const LineRecord& line);
// The window, the buttons, the name plate, the choice and the text rows;
// `line` is null when there is no line to take them from.
void DrawMessageLayer(const LineRecord* line);
void DrawItemPanel();
void DrawBacklog();

// A Shift-JIS text of a fixed buffer in MainFont, in (r, g, b). A buffer with
// no terminator (a damaged record) is not drawn rather than read past.
void DrawStoryText(int x, int y, const char* text, size_t capacity, int r, int g, int b);

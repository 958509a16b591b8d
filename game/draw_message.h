// The message layer of the game screen.
#pragma once

struct LineRecord;

// The window, the buttons, the name plate, the choice and the text rows;
// `line` is null when there is no line to take them from.
void DrawMessageLayer(const LineRecord* line);

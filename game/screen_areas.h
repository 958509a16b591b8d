// The click and hover areas of the game screen, in pixels of the 640x480
// drawing area, half-open like every Rect.
#pragma once

#include <cstdint>

#include "scene/rect.h"
#include "scene/slot_rows.h"

// The button bar under the message window. The fourth picture of the bar
// (skip, at x 536) is drawn but has no area: it does nothing.
constexpr Rect kItemButtonArea = {320, 448, 392, 472};
constexpr Rect kLoadButtonArea = {392, 448, 464, 472};
constexpr Rect kSaveButtonArea = {464, 448, 536, 472};

constexpr Rect kMessageArea = {32, 320, 608, 448};

// Options 0 and 1 overlap at y 362 and 363; options are tested in order and
// each one that holds fires, so a click there takes option 1.
constexpr Rect kTextOptionAreas[3] = {
    {48, 338, 592, 364},
    {48, 362, 592, 388},
    {48, 394, 592, 420},
};

// Grids of faces or items have four 96x96 cells to a row; how far down the
// rows start and how far apart they are depends on how many cells there are.
constexpr int kGridCellSize = 96;
constexpr int kGridMaxCells = 12;

// Cell i (0 to count - 1) of a grid of `count` cells, 1 to 12. The item panel
// uses the layout of a grid of 12.
Rect GridCell(int count, int i);

// The load and save panels: three slot rows and two scroll arrows, higher up
// and closer together than the load menu's.
constexpr SlotRowLayout kSlotPanelRows = {
    {544, 64, 576, 96},    // up arrow
    {544, 256, 576, 288},  // down arrow
    {64, 64, 512, 128},    // first row
    80,
    6,
};

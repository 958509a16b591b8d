// The click and hover areas of the game screen, in pixels of the 640x480
// drawing area. All are half-open: [x1, x2) x [y1, y2).
#pragma once

#include <cstdint>

struct ScreenRect {
    int x1, x2, y1, y2;
};

constexpr bool Contains(const ScreenRect& r, int x, int y) {
    return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2;
}

// The button bar under the message window. The fourth picture of the bar
// (skip, at x 536) is drawn but has no area: it does nothing.
constexpr ScreenRect ItemButtonArea = {320, 392, 448, 472};
constexpr ScreenRect LoadButtonArea = {392, 464, 448, 472};
constexpr ScreenRect SaveButtonArea = {464, 536, 448, 472};

constexpr ScreenRect MessageArea = {32, 608, 320, 448};

// Options 0 and 1 overlap at y 362 and 363; options are tested in order and
// each one that holds fires, so a click there takes option 1.
constexpr ScreenRect TextOptionAreas[3] = {
    {48, 592, 338, 364},
    {48, 592, 362, 388},
    {48, 592, 394, 420},
};

// Grids of faces or items have four 96x96 cells to a row; how far down the
// rows start and how far apart they are depends on how many cells there are.
constexpr int GridCellSize = 96;
constexpr int GridMaxCells = 12;

// Top-left corner of cell i (0 to count - 1) of a grid of `count` cells, 1 to
// 12. The item panel uses the layout of a grid of 12.
void GridCellCorner(int count, int i, int* x, int* y);

// The load and save panels: three slot rows and two scroll arrows.
constexpr ScreenRect SlotRowArea(int row) { return {64, 512, 64 + 80 * row, 128 + 80 * row}; }
constexpr ScreenRect PanelUpArrow = {544, 576, 64, 96};
constexpr ScreenRect PanelDownArrow = {544, 576, 256, 288};
constexpr int PanelRows = 3;
constexpr int PanelScrollMax = 5;  // slots 5, 6 and 7 are the last three

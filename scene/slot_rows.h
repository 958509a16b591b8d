// The rows of save slots that the load menu and the in-game load and save
// panels show: three slots at a time from a scroll position, an arrow to
// scroll up and one to scroll down. The two screens place them differently
// but draw and click every row, label and icon through the same layout.
#pragma once

#include "scene/rect.h"

constexpr int kSlotRowCount = 3;
constexpr int kSlotScrollMax = 5;  // slots 5, 6 and 7 are the last three

struct SlotRowLayout {
    Rect upArrow;
    Rect downArrow;
    Rect firstRow;
    int rowPitch;     // from one row's top to the next one's
    int labelOffset;  // the slot number's top, below the row's top
};

constexpr int kSlotLabelX = 96;
constexpr int kSlotIconSize = 32;

constexpr Rect SlotRow(const SlotRowLayout& layout, int row) {
    const Rect& first = layout.firstRow;
    const int down = layout.rowPitch * row;
    return {first.x1, first.y1 + down, first.x2, first.y2 + down};
}

// The row (0 to 2) under (x, y), or -1. The rows never overlap.
constexpr int SlotRowAt(const SlotRowLayout& layout, int x, int y) {
    for (int r = 0; r < kSlotRowCount; ++r) {
        if (Contains(SlotRow(layout, r), x, y)) return r;
    }
    return -1;
}

constexpr int SlotLabelY(const SlotRowLayout& layout, int row) {
    return SlotRow(layout, row).y1 + layout.labelOffset;
}

// Item k's icon of a slot, in a line along the bottom of its row.
constexpr Rect SlotIcon(const Rect& row, int k) {
    const int x = kSlotLabelX + kSlotIconSize * k;
    return {x, row.y2 - kSlotIconSize, x + kSlotIconSize, row.y2};
}

// The one rectangle of the screen, in pixels of the 640x480 drawing area.
// Half-open: a point is inside when x1 <= x < x2 and y1 <= y < y2, so a box
// drawn with DrawBox(x1, y1, x2, y2) covers exactly the pixels that hit.
#pragma once

struct Rect {
    int x1, y1, x2, y2;
};

constexpr bool Contains(const Rect& r, int x, int y) {
    return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2;
}

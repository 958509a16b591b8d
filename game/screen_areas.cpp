#include "game/screen_areas.h"

namespace {

struct GridLayout {
    int maxCells;  // the layout serves grids of up to this many cells
    int top;       // y of the first row
    int rowPitch;  // from one row to the next
};

// One row sits in the middle of the stage; two rows a little higher; three
// rows fill the stage from the top, closer together.
constexpr GridLayout kGridLayouts[] = {
    {4, 128, 128},
    {8, 64, 128},
    {12, 8, 104},
};

}  // namespace

Rect GridCell(int count, int i) {
    const GridLayout* layout = &kGridLayouts[2];
    for (const GridLayout& l : kGridLayouts) {
        if (count <= l.maxCells) {
            layout = &l;
            break;
        }
    }
    const int x = 80 + 128 * (i % 4);
    const int y = layout->top + layout->rowPitch * (i / 4);
    return {x, y, x + kGridCellSize, y + kGridCellSize};
}

// The slot rows of the load menu and of the in-game panels are clicked
// through one layout; its edges must stay where each screen draws its boxes.
#include <gtest/gtest.h>

#include "game/screen_areas.h"
#include "scene/s_load.h"
#include "scene/slot_rows.h"

namespace {

TEST(SlotRows, RowEdgesAreHalfOpenOnBothScreens) {
    const struct {
        const char* what;
        const SlotRowLayout& layout;
        int x, y, row;
    } cases[] = {
        {"panel row 0 top-left", kSlotPanelRows, 64, 64, 0},
        {"panel row 0 bottom-right", kSlotPanelRows, 511, 127, 0},
        {"panel right of row 0", kSlotPanelRows, 512, 100, -1},
        {"panel left of row 0", kSlotPanelRows, 63, 100, -1},
        {"panel gap under row 0", kSlotPanelRows, 100, 128, -1},
        {"panel row 1 top", kSlotPanelRows, 100, 144, 1},
        {"panel row 2 bottom", kSlotPanelRows, 100, 287, 2},
        {"panel under row 2", kSlotPanelRows, 100, 288, -1},
        {"menu row 0 top-left", kLoadMenuRows, 64, 88, 0},
        {"menu under row 0", kLoadMenuRows, 300, 178, -1},
        {"menu row 1 top", kLoadMenuRows, 300, 208, 1},
        {"menu row 2 bottom-right", kLoadMenuRows, 511, 417, 2},
        {"menu under row 2", kLoadMenuRows, 511, 418, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SlotRowAt(c.layout, c.x, c.y), c.row) << c.what;
}

}  // namespace

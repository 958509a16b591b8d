#include "game/draw.h"

#include "game/draw_message.h"
#include "game/draw_panels.h"
#include "game/draw_stage.h"
#include "game/game_state.h"
#include "story/line_table.h"

namespace {

using PanelDraw = void (*)();
// Indexed by GameMode: the panel laid over the message layer, if any.
constexpr PanelDraw kPanels[GameModeCount] = {
    nullptr, nullptr, DrawItemPanel, DrawSlotPanel, DrawSlotPanel, DrawBacklog,
};

// The line being shown, or null when CurrentLine is outside the table.
const LineRecord* ShownLine() {
    if (CurrentLine < 0 || CurrentLine >= LineTableSize) return nullptr;
    return &LineTable[CurrentLine];
}

}  // namespace

// In the Hidden mode only the stage shows; in the panel modes the message
// layer is drawn first, so the panel lies over it.
void DrawGameScreen() {
    const LineRecord* line = ShownLine();
    if (line != nullptr && line->stageShown > 0) DrawStage(*line);
    if (GameMode <= HiddenMode) return;
    DrawMessageLayer(line);
    if (GameMode < GameModeCount && kPanels[GameMode] != nullptr) kPanels[GameMode]();
}

#include "game/draw.h"

#include <cstring>

#include "app/shell.h"
#include "game/draw_parts.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "story/line_table.h"

namespace {

using PanelDraw = void (*)();
// Indexed by GameMode: the panel laid over the message layer, if any.
constexpr PanelDraw kPanels[GameModeCount] = {
    nullptr, nullptr, DrawItemPanel, DrawSlotPanel, DrawSlotPanel, DrawBacklog,
};

}  // namespace

const LineRecord* ShownLine() {
    if (CurrentLine < 0 || CurrentLine >= LineTableSize) return nullptr;
    return &LineTable[CurrentLine];
}

void DrawStoryText(int x, int y, const char* text, size_t capacity, int r, int g, int b) {
    if (std::memchr(text, '\0', capacity) == nullptr) return;
    platform::DrawFormatText(x, y, platform::MakeColour(r, g, b), MainFont, "%s", text);
}

// In the Hidden mode only the stage shows; in the panel modes the message
// layer is drawn first, so the panel lies over it.
void DrawGameScreen() {
    const LineRecord* line = ShownLine();
    if (line != nullptr && line->stageShown > 0) DrawStage(*line);
    if (GameMode <= HiddenMode) return;
    DrawMessageLayer(line);
    if (GameMode < GameModeCount && kPanels[GameMode] != nullptr) kPanels[GameMode]();
}

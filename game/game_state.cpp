/*
 * Defines the state that the game scene's parts share, with two ways to rewind it. BeginLine
 * empties the typewriter and flags the line entry as due; ResetGameState restores the starting
 * values.
 */
#include "game/game_state.h"

#include <cstring>

int32_t GameMode = HiddenMode;
int32_t PendingLine = 0;
int32_t CurrentLine = 0;
int32_t LineEntryPending = 0;
int32_t TypingRow = 0;
int32_t TypedBytes = 0;
int32_t TypingTick = 0;
int32_t FrameTypingRow = 0;
char TypedRows[TextRowCount][TextRowBytes] = {};
int32_t CurrentBgm = -1;
int32_t PanelScroll = 0;
int32_t HoveredItem = -1;

void BeginLine() {
    TypingRow = 0;
    TypedBytes = 0;
    TypingTick = 0;
    std::memset(TypedRows, 0, sizeof TypedRows);
    LineEntryPending = 1;
}

// A value added above needs its line here too.
void ResetGameState() {
    GameMode = HiddenMode;
    PendingLine = 0;
    CurrentLine = 0;
    LineEntryPending = 0;
    TypingRow = 0;
    TypedBytes = 0;
    TypingTick = 0;
    FrameTypingRow = 0;
    std::memset(TypedRows, 0, sizeof TypedRows);
    CurrentBgm = -1;
    PanelScroll = 0;
    HoveredItem = -1;
}

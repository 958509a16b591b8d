// Everything the game scene keeps. These are globals, not members: they
// outlive the scene object, so the headless player and the next game start
// see them as the last frame left them.
#pragma once

#include <cstdint>

enum GameModeId : int32_t {
    HiddenMode = 0,     // message window hidden; only the right button acts
    ReadingMode = 1,    // the story is read, advanced and answered
    ItemListMode = 2,   // the items held, the one under the mouse described
    LoadPanelMode = 3,  // three save slots to load from
    SavePanelMode = 4,  // three save slots to store into
    BacklogMode = 5,    // a page with its heading only, closed by any click
    GameModeCount
};

extern int32_t GameMode;
// The line the next Update makes current; set by clicks, choices, branches
// and the load panel, always followed by BeginLine.
extern int32_t PendingLine;
// The line being shown. Every reader of line fields goes through it.
extern int32_t CurrentLine;
// 1 until the current line's item, flag, music and sound effect have run.
extern int32_t LineEntryPending;

// The typewriter: the row being revealed (-1 once the whole text shows), the
// bytes of it revealed so far, and the cadence counter (a step is taken in an
// Update that begins with it even).
extern int32_t TypingRow;
extern int32_t TypedBytes;
extern int32_t TypingTick;
// TypingRow as the previous Update left it: clicks and the typewriter look
// at this one, so a row finished in this frame still counts as typing.
extern int32_t FrameTypingRow;
constexpr int TextRowCount = 3;
constexpr int TextRowBytes = 128;
extern char TypedRows[TextRowCount][TextRowBytes];

// The BgmTable track that plays, -1 for silence.
extern int32_t CurrentBgm;
// First save slot shown by the load and save panels (0 to 5); the two share
// it and keep it until the next game start.
extern int32_t PanelScroll;
// The owned item under the mouse in the item panel, -1 for none.
extern int32_t HoveredItem;

// Prepares the move to PendingLine: empties the typed text and restarts the
// typewriter; the next Update makes the line current and runs its entry.
void BeginLine();

// Every value above as the program starts with it.
void ResetGameState();

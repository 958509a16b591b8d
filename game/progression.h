// How the story moves on, frame by frame: entering a line, the typewriter,
// the Reading and Hidden modes, and the two decisions of where to go next.
#pragma once

#include <cstdint>

struct ChoiceRecord;

// Runs the current line's entry effects: the item gained, the flag set, the
// music switched and the sound effect played; then clears LineEntryPending.
void EnterLine();

// Stops the track that plays, if any; CurrentBgm becomes -1.
void StopBgm();

// One typewriter step (two bytes of the row being typed) when the cadence
// allows it. A line with a choice is shown whole at once.
void TakeTypewriterStep();

// The Reading mode's clicks: the mode buttons, a choice, the message area.
// Mode changes go to newMode; a new line to PendingLine through BeginLine.
void UpdateReading(int32_t& newMode);
// The message window is hidden: only a right click, which brings it back.
void UpdateHidden(int32_t& newMode);

// The line the current line's branch leads to.
int32_t EvaluateBranch();

// The cell (0 to count - 1) of a grid of `count` cells under the mouse, or -1.
// Grids of no cells or of more than 12 have no cell to hit.
int32_t HitGridCell(int32_t count);

// The choice the current line offers, or null when it offers none.
const ChoiceRecord* CurrentChoice();

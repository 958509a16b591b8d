// The eight save slots and savedata.dat, which mirrors all of them.
#pragma once

#include <cstdint>

#include "save/save_form.h"

struct SaveSlot {
    int32_t used;  // 1 holds a save; any other value is an empty slot
    int32_t line;
    int32_t items[12];
    int32_t flags[16];
    int32_t reserved;
};

extern SaveSlot SaveSlots[SaveSlotCount];

// The file every slot is mirrored in, in the game's folder for the user's files.
inline constexpr const char* SaveFileName = "savedata.dat";

// 0 after reading to the end of savedata.dat, -1 when it cannot be opened.
// A file that is not as the game writes it is said in the debug text, once
// until it is kept aside.
int ReadSaveFile();
// Writes all eight slots. 0 on success; -1 when the file could not be
// written: the old file and the slots in memory are left as they were, and
// the debug text says so (the window shows it). A file
// there that is not as the game writes it is first copied to
// savedata.dat.bak (said in the debug text); when that copy fails nothing
// is replaced.
int WriteSaveFile();

// A save slot can be loaded when it is used and resumes at a line of the
// story's `lineCount` lines; a damaged save file may hold any other line, and
// such a slot is left alone. Said in the debug text once per slot.
bool SlotIsLoadable(int32_t slot, int32_t lineCount);
// Forgets which slots were warned about; each game start looks afresh.
void ForgetSlotWarnings();
// Empties every slot in memory; the file is left alone, and a damaged one
// will be said again.
void ResetSaveSlots();

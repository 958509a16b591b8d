// Whether savedata.dat reads as the game writes it: eight records of 31
// decimal numbers separated by commas, the records by CR LF or LF. The
// reader takes any bytes and shifts fields where they are missing or extra,
// so a damaged file is kept aside before a save overwrites it.
#pragma once

#include <cstddef>

// One record per save slot.
constexpr int SaveSlotCount = 8;

// The largest well-formed file: every field at its longest, CR LF everywhere
// and one line break after the last record.
constexpr size_t MaxSaveFileBytes = 8 * (31 * 11 + 30 + 2) + 2;

bool IsWellFormedSaveText(const unsigned char* bytes, size_t length);

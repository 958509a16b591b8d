// The one reader of every story file and of the save file: a flat stream of
// fields, each ended by a comma or a line feed, counted into records of a
// fixed number of columns wherever the line breaks fall.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Receives one completed field: its record and column numbers and its bytes
// (NUL-terminated; `length` excludes the terminator).
using StoreFieldStep = void (*)(int record, int column, const char* text, int length);
// Runs after the last column of a record has been stored.
using EndRecordStep = void (*)(int record);

// -1 when the file cannot be opened, else 0. The end of the file or a 0xFF
// byte stops reading and drops the unfinished field. A field holds at most
// capacity - 1 bytes; the rest of a longer one is skipped up to its separator.
int ReadStoryFile(const char* path, int columns, int capacity, StoreFieldStep store,
                  EndRecordStep endRecord);

// A number column: leading white space, an optional sign, decimal digits;
// stops at the first other byte; no digits gives 0; saturates at the 32-bit
// limits.
int32_t ParseStoryNumber(const char* text);

// Copies a text column into a fixed destination of `capacity` bytes, cut so
// that no double-byte character is split, and zero-fills the rest.
void CopyStoryText(char* destination, int capacity, const char* text, int length);

// Stores a number column into a record made of nothing but int32s, column k
// being int k. Columns outside the record are ignored.
template <typename Record>
void StoreIntColumn(Record& record, int column, int32_t value) {
    static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);
    static_assert(sizeof(Record) % sizeof(int32_t) == 0);
    constexpr int IntCount = static_cast<int>(sizeof(Record) / sizeof(int32_t));
    if (column < 0 || column >= IntCount) return;
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + column * sizeof(int32_t), &value,
                sizeof value);
}

#include "save/save_form.h"

#include <cstdint>

namespace {

constexpr int kFieldsPerRecord = 31;

// Reads "-?[0-9]+" within the 32-bit range from `at`, moving past it.
bool ReadNumber(const unsigned char* bytes, size_t length, size_t* at) {
    size_t i = *at;
    const bool negative = i < length && bytes[i] == '-';
    if (negative) ++i;
    const size_t first = i;
    int64_t value = 0;
    while (i < length && bytes[i] >= '0' && bytes[i] <= '9') {
        value = value * 10 + (bytes[i] - '0');
        if (value > int64_t{INT32_MAX} + (negative ? 1 : 0)) return false;
        ++i;
    }
    *at = i;
    return i > first;
}

// A line break: CR LF or LF.
bool ReadLineBreak(const unsigned char* bytes, size_t length, size_t* at) {
    size_t i = *at;
    if (i < length && bytes[i] == '\r') ++i;
    if (i >= length || bytes[i] != '\n') return false;
    *at = i + 1;
    return true;
}

}  // namespace

bool IsWellFormedSaveText(const unsigned char* bytes, size_t length) {
    size_t at = 0;
    for (int record = 0; record < SaveSlotCount; ++record) {
        if (record > 0 && !ReadLineBreak(bytes, length, &at)) return false;
        for (int field = 0; field < kFieldsPerRecord; ++field) {
            if (field > 0) {
                if (at >= length || bytes[at] != ',') return false;
                ++at;
            }
            if (!ReadNumber(bytes, length, &at)) return false;
        }
    }
    // The game ends the file after the last record; an editor may add a
    // line break there, which is no damage.
    if (at < length) ReadLineBreak(bytes, length, &at);
    return at == length;
}

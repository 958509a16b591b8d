#include "platform/field_file.h"

#include "platform/platform.h"
#include "platform/sjis.h"

#include <climits>
#include <cstring>

namespace {

// The widest field of any of our files (the lines file); a caller asking for
// more still gets at most this, so the buffer can live on the stack.
constexpr int kFieldBufferSize = 512;

// Large enough that the system calls are few, small enough to stay in the
// cache as it is parsed.
constexpr int kReadBlockBytes = 128 * 1024;

// Never written into a story file or the save file; the Windows reader took
// it for the end of the file, and so do we.
constexpr int kEndMarker = 0xFF;

// The bytes that end a field (a comma or a line feed) or the file, marked in one table so that an
// ordinary byte (nearly every byte of a lines file) costs a single look.
constexpr auto kStopBytes = [] {
    struct Table {
        bool stops[256] = {};
    } table;
    table.stops[static_cast<unsigned char>(',')] = true;
    table.stops[static_cast<unsigned char>('\n')] = true;
    table.stops[kEndMarker] = true;
    return table;
}();

// The six bytes C's isspace accepts in the "C" locale, which the game never
// leaves. Spelled out so that no locale can widen the set.
bool IsNumberSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int ReadStoryFile(const char* path, int columns, int capacity, StoreFieldStep store,
                  EndRecordStep endRecord) {
    const int file = platform::FileOpen(path);
    if (file == 0) return -1;

    if (columns < 1) columns = 1;
    if (capacity > kFieldBufferSize) capacity = kFieldBufferSize;
    if (capacity < 1) capacity = 1;

    // A full lines file is some 17 MB: read in large blocks, each byte costs
    // one table look, and a field's ordinary bytes are copied as one run.
    static unsigned char block[kReadBlockBytes];
    char field[kFieldBufferSize];
    int length = 0;
    int record = 0;
    int column = 0;
    bool stopped = false;
    while (!stopped) {
        const int got = platform::FileRead(file, block, kReadBlockBytes);
        if (got <= 0) break;
        const unsigned char* at = block;
        const unsigned char* const end = block + got;
        while (at < end) {
            const unsigned char* run = at;
            while (at < end && !kStopBytes.stops[*at]) ++at;
            // Bytes past the capacity are dropped until the separator comes.
            const int room = capacity - 1 - length;
            const int kept = static_cast<int>(at - run) < room ? static_cast<int>(at - run) : room;
            std::memcpy(field + length, run, static_cast<size_t>(kept));
            length += kept;
            if (at == end) break;
            if (*at++ == kEndMarker) {
                stopped = true;
                break;
            }
            field[length] = '\0';
            store(record, column, field, length);
            length = 0;
            if (++column < columns) continue;
            if (endRecord != nullptr) endRecord(record);
            column = 0;
            // A file would need billions of fields to get here; the store steps
            // ignore every record past their table anyway.
            if (record < INT_MAX) ++record;
        }
    }
    platform::FileClose(file);
    return 0;
}

int32_t ParseStoryNumber(const char* text) {
    while (IsNumberSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';

    // Kept one past the int32 range at most, so it never overflows itself.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > kLimit) magnitude = kLimit;
    }
    if (negative) return static_cast<int32_t>(-magnitude);  // -2^31 fits exactly
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

void CopyStoryText(char* destination, int capacity, const char* text, int length) {
    if (capacity < 1) return;
    int kept = length < 0 ? 0 : length;
    if (kept > capacity - 1) {
        // Shift-JIS cannot be read backwards (a trail byte may look like a
        // lead byte), so walk whole characters from the start and stop
        // before the first one that would not fit.
        kept = 0;
        for (;;) {
            const int width =
                platform::IsSjisLeadByte(static_cast<unsigned char>(text[kept])) ? 2 : 1;
            if (kept + width > capacity - 1) break;
            kept += width;
        }
    }
    std::memcpy(destination, text, static_cast<size_t>(kept));
    // Zero the whole tail: an odd-length row is read one byte past its end.
    std::memset(destination + kept, 0, static_cast<size_t>(capacity - kept));
}

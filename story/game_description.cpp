/*
 * Reads the game description one record at a time and accepts it whole or not at all.
 * ReadStoryFile hands each field to StoreField, which gathers them in the state gState points to,
 * and EndRecord then checks the gathered record and copies it into the output. The checking
 * helpers report through Fail, which keeps the first message and so stops further storing.
 * ReadGameDescription sets the state up, judges how the file ended and clears the output on
 * failure.
 */
#include "story/game_description.h"

#include "platform/field_file.h"
#include "platform/sjis.h"

#include <cstring>

GameDescription Description;

namespace {

constexpr int kColumns = 7;
enum Column { kKindColumn, kIndexColumn, kTextColumn, kFileColumn, kN1Column, kN2Column, kN3Column };
// Longer than any text the description may hold, so a field cut short by
// the reader is still seen to be too long.
constexpr int kFieldCapacity = 256;
// kelm-game, caption, every character, every mood, every track and end.
constexpr int kMaxRecords = 3 + CharacterCount + CharacterFrameMax + BgmCount;
// One day, 86,400,000 ms: eight digits, so it is within the nine characters Number accepts.
constexpr int32_t kMaxLoopMs = 24 * 3600 * 1000;
// Keeps perRow * rows at 10,000 or less, so the product in ReadCharacter cannot overflow.
constexpr int kMaxGrid = 100;

struct Field {
    char text[kFieldCapacity];
    int length;
};

struct ReadState {
    GameDescription* out;
    Field fields[kColumns];
    int columnsStored;  // of the record being read
    int records;
    bool ended;         // the end record has been read
    bool captionSeen;
    bool castSeen[CharacterCount];
    bool expressionSeen[CharacterFrameMax];
    bool musicSeen[BgmCount];
    std::string error;  // the first fault; reading goes on but stores nothing
};

// The callbacks get no context argument, so they find their state here. It is set just for the
// length of one read and null otherwise, which means two reads must not overlap.
ReadState* gState;

void Fail(const std::string& why) {
    // The record number in the message counts from 0, so the kelm-game record is record 0.
    if (gState->error.empty()) {
        gState->error = std::string(GameDescriptionPath) + ": record " +
                        std::to_string(gState->records) + ": " + why;
    }
}

bool Is(const Field& field, const char* word) { return std::strcmp(field.text, word) == 0; }

// A plain decimal number with an optional minus, nothing else around it.
bool Number(const Field& field, int32_t low, int32_t high, int32_t* out) {
    const char* at = field.text;
    const bool negative = *at == '-';
    if (negative) ++at;
    // Nine digits at most keep the value under 1,000,000,000, so the sum below cannot overflow an
    // int32_t. A lone minus is refused here along with an empty field.
    if (*at == '\0' || std::strlen(at) > 9) return false;
    int32_t value = 0;
    for (; *at != '\0'; ++at) {
        if (*at < '0' || *at > '9') return false;
        value = value * 10 + (*at - '0');
    }
    if (negative) value = -value;
    // The caller's value is written after this last check, so a refused field leaves it as it was.
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

// Printable ASCII, half-width katakana, or a lead byte with its trail byte:
// what the game's font and the file system's conversion can take.
bool IsShiftJis(const Field& field) {
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.text);
    // Runs over the counted length and not up to a terminator, so a zero byte within the text is
    // refused too.
    for (int i = 0; i < field.length; ++i) {
        const unsigned char b = bytes[i];
        if (b >= 0x20 && b < 0x7F) continue;
        if (b >= 0xA1 && b <= 0xDF) continue;
        if (!platform::IsSjisLeadByte(b) || i + 1 >= field.length) return false;
        // Steps over the trail byte so that it is not judged again as a character of its own: 0x83
        // 0x5E is one character. A lead byte at the very end was refused just above.
        const unsigned char trail = bytes[++i];
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
    }
    return true;
}

bool Text(const Field& field, const char* what, int capacity, char* out) {
    if (field.length == 0) {
        Fail(std::string(what) + " is empty");
        return false;
    }
    // The capacity includes the terminator: a name plate with NameBytes of 64 takes at most 63
    // bytes.
    if (field.length >= capacity) {
        Fail(std::string(what) + " is longer than " + std::to_string(capacity - 1) + " bytes");
        return false;
    }
    if (!IsShiftJis(field)) {
        Fail(std::string(what) + " is not Shift-JIS text");
        return false;
    }
    std::memcpy(out, field.text, static_cast<size_t>(field.length) + 1);
    return true;
}

// A path inside the game folder: relative, with no way out of it.
bool Path(const Field& field, const char* what, char* out) {
    if (!Text(field, what, PathBytes, out)) return false;
    const std::string path = field.text;
    // Refuses '..' as a whole path component wherever it stands, so 'a/../b' fails although it
    // would stay inside, while 'a..b' passes. The search for a backslash goes byte by byte and
    // therefore also refuses a two-byte character whose trail byte is 0x5C.
    const bool escapes = path[0] == '/' || path.find('\\') != std::string::npos ||
                         path.find(':') != std::string::npos || path == ".." ||
                         path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos ||
                         (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
    if (escapes) {
        Fail(std::string(what) + " '" + path + "' is not a path inside the game folder");
        // Text has already copied the path out, so it is wiped again here.
        std::memset(out, 0, PathBytes);
        return false;
    }
    return true;
}

// From column `from` on, a number column may also hold a plain 0, but the text and file columns
// must have no characters.
bool Empty(const Field* fields, int from) {
    for (int c = from; c < kColumns; ++c) {
        if (fields[c].length != 0 && !(c >= kN1Column && Is(fields[c], "0"))) return false;
    }
    return true;
}

// One index into a table of `size`, given at most once.
bool Slot(const Field& field, int size, bool* seen, const char* table, int32_t* index) {
    if (!Number(field, 0, size - 1, index)) {
        Fail("'" + std::string(field.text) + "' is not an entry of the " + table + " (0 to " +
             std::to_string(size - 1) + ")");
        return false;
    }
    // Number has already limited the index to the table, so it can be used on `seen` here. The
    // entry is marked before the rest of its record is checked, which does no harm because a later
    // fault in the record ends all storing.
    if (seen[*index]) {
        Fail("a second entry " + std::to_string(*index) + " of the " + table);
        return false;
    }
    seen[*index] = true;
    return true;
}

void ReadCharacter(const Field* f) {
    int32_t k = 0;
    int32_t frames = 0, perRow = 0, rows = 0;
    if (!Slot(f[kIndexColumn], CharacterCount, gState->castSeen, "character table", &k)) return;
    if (!Number(f[kN1Column], 0, CharacterFrameMax, &frames) || !Number(f[kN2Column], 0, kMaxGrid, &perRow) ||
        !Number(f[kN3Column], 0, kMaxGrid, &rows)) {
        Fail("the frames and grid are not 0 to " + std::to_string(CharacterFrameMax) + " frames in up to " +
             std::to_string(kMaxGrid) + "x" + std::to_string(kMaxGrid));
        return;
    }
    const bool face = k < FaceCount;
    if (face && (frames != 0 || perRow != 0 || rows != 0)) {
        Fail("entry " + std::to_string(k) + " is a face, which has no frames or grid");
        return;
    }
    // A sheet may leave cells unused but not lack them: 27 frames fit a 7x4 grid of 28 cells and
    // are refused for a 5x5 one of 25.
    if (!face && (frames == 0 || perRow == 0 || rows == 0 || frames > perRow * rows)) {
        Fail(std::to_string(frames) + " frames do not fit a grid of " + std::to_string(perRow) + "x" +
             std::to_string(rows));
        return;
    }
    // Built on the side and copied into the cast once both texts have passed, so a refused record
    // leaves no half-filled entry.
    CastPicture entry{};
    if (!Text(f[kTextColumn], "the name plate", NameBytes, entry.name) || !Path(f[kFileColumn], "the picture", entry.picture)) {
        return;
    }
    entry.frameCount = frames;
    entry.perRow = perRow;
    entry.rows = rows;
    gState->out->cast[k] = entry;
}

void ReadMusic(const Field* f) {
    int32_t k = 0, loop = 0;
    if (!Slot(f[kIndexColumn], BgmCount, gState->musicSeen, "music table", &k)) return;
    if (!Number(f[kN1Column], -1, kMaxLoopMs, &loop)) {
        Fail("the loop '" + std::string(f[kN1Column].text) + "' is not -1 or 0 to " + std::to_string(kMaxLoopMs) + " ms");
        return;
    }
    if (f[kTextColumn].length != 0) {
        Fail("a track is 'music,ENTRY,,FILE,LOOP' with no text");
        return;
    }
    MusicTrack track{};
    if (!Path(f[kFileColumn], "the track's file", track.path)) return;
    track.loopPositionMs = loop;
    gState->out->music[k] = track;
}

void EndRecord(int) {
    ReadState& s = *gState;
    const Field* f = s.fields;
    // Reset even after a fault, so that a count other than 0 when reading stops means fields
    // arrived whose record never ended.
    s.columnsStored = 0;
    if (s.error.empty()) {
        if (s.ended) {
            Fail("a record after the end");
        } else if (s.records >= kMaxRecords) {
            Fail("more records than a game can have (" + std::to_string(kMaxRecords) + ")");
        } else if (s.records == 0) {
            // A number other than the supported version is still parsed, so that it gets its own
            // message instead of being called no description.
            int32_t version = 0;
            if (!Is(f[kKindColumn], "kelm-game") || !Number(f[kIndexColumn], 0, 1000000, &version) || !Empty(f, kTextColumn)) {
                Fail("not a game description (it starts with kelm-game," + std::to_string(GameDescriptionVersion) + ")");
            } else if (version != GameDescriptionVersion) {
                Fail("a description of version " + std::to_string(version) + "; this program reads version " +
                     std::to_string(GameDescriptionVersion) + " (compile the game again with its kelm-storyc)");
            }
        } else if (Is(f[kKindColumn], "caption")) {
            if (s.captionSeen) {
                Fail("a second caption");
            } else if (Is(f[kIndexColumn], "0") && Empty(f, kFileColumn)) {
                s.captionSeen = Text(f[kTextColumn], "the caption", CaptionBytes, s.out->caption);
            } else {
                Fail("a caption is 'caption,0,TEXT' and nothing else");
            }
        } else if (Is(f[kKindColumn], "character")) {
            ReadCharacter(f);
        } else if (Is(f[kKindColumn], "expression")) {
            int32_t k = 0;
            // Slot has recorded the reason when it fails, so there is nothing to add in this
            // branch.
            if (!Slot(f[kIndexColumn], CharacterFrameMax, s.expressionSeen, "moods", &k)) {
            } else if (!Empty(f, kFileColumn)) {
                Fail("a mood is 'expression,FRAME,NAME' and nothing else");
            } else {
                Text(f[kTextColumn], "the mood", NameBytes, s.out->expressions[k]);
            }
        } else if (Is(f[kKindColumn], "music")) {
            ReadMusic(f);
        } else if (Is(f[kKindColumn], "end")) {
            int32_t count = 0;
            // The count covers the records before this one, the first included: after kelm-game
            // and caption alone the record must be 'end,2'.
            if (!Number(f[kIndexColumn], 0, kMaxRecords, &count) || count != s.records || !Empty(f, kTextColumn)) {
                Fail("the end record does not count the " + std::to_string(s.records) + " records before it");
            }
            s.ended = true;
        } else {
            Fail("unknown record '" + std::string(f[kKindColumn].text) + "'");
        }
    }
    // Stops counting at kMaxRecords + 1, which is 50: enough to tell a file with too many records,
    // however long it goes on.
    if (s.records < kMaxRecords + 1) ++s.records;
}

void StoreField(int, int column, const char* text, int length) {
    Field& field = gState->fields[column];
    // Copies the terminator as well, so the text must end in one and its length must be below
    // kFieldCapacity, the capacity given to ReadStoryFile.
    std::memcpy(field.text, text, static_cast<size_t>(length) + 1);
    field.length = length;
    gState->columnsStored = column + 1;
}

}  // namespace

int ReadGameDescription(const char* path, GameDescription* out, std::string* error) {
    std::memset(out, 0, sizeof *out);
    static ReadState state;
    // The state is static and outlives a read, so the marks and the error of the previous one have
    // to be cleared first.
    state = ReadState{};
    state.out = out;
    gState = &state;
    // The checks go from cause to consequence: a missing file, then the first faulty record, then
    // a missing end, then a missing caption. A bad record is thus reported as itself and not as a
    // file cut short.
    if (ReadStoryFile(path, kColumns, kFieldCapacity, StoreField, EndRecord) != 0) {
        *error = std::string(GameDescriptionPath) +
                 " is missing: the game folder was not made by kelm-storyc (compile the story folder into it)";
    } else if (!state.error.empty()) {
        *error = state.error;
    } else if (state.columnsStored != 0 || !state.ended) {
        *error = std::string(GameDescriptionPath) + ": the file is cut short after record " +
                 std::to_string(state.records);
    } else if (!state.captionSeen) {
        *error = std::string(GameDescriptionPath) + ": no caption";
    } else {
        gState = nullptr;
        return 0;
    }
    gState = nullptr;
    // Records accepted before the fault are already in the output, so it is emptied again before
    // returning -1.
    std::memset(out, 0, sizeof *out);
    return -1;
}

int LoadGameDescription(std::string* error) { return ReadGameDescription(GameDescriptionPath, &Description, error); }

void ResetGameDescription() { std::memset(&Description, 0, sizeof Description); }

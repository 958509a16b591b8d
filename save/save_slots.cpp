#include "save/save_slots.h"

#include "platform/field_file.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

SaveSlot SaveSlots[SaveSlotCount];

namespace {

constexpr const char* kSavePath = SaveFileName;
// Where a damaged save file is kept before the first save replaces it.
constexpr const char* kKeptPath = "savedata.dat.bak";
constexpr int kSaveColumns = 31;
constexpr int kSaveFieldCapacity = 128;
static_assert(sizeof(SaveSlot) == kSaveColumns * sizeof(int32_t));

// 30 fields of at most "-2147483648," plus "0\r\n", eight times.
constexpr int kSaveTextCapacity = SaveSlotCount * (30 * 12 + 3) + 1;

// A damaged slot is looked at every frame the menu shows it: it is said
// once, until the next game start looks afresh.
bool gSlotSaid[SaveSlotCount] = {};

// The debug text stays on screen for the rest of the run, so a damaged file
// is said once, until it has been kept aside and replaced.
bool gDamageSaid = false;

void StoreSaveField(int record, int column, const char* text, int) {
    if (record >= SaveSlotCount) return;
    StoreIntColumn(SaveSlots[record], column, ParseStoryNumber(text));
}

// The file exactly as the Windows game writes it in text mode: "%d," for
// every field but the last, which is always "0", and CR LF between records
// but not after the last. Our stdio has no text mode, so CR is written here.
int FormatSaveText(char* text) {
    int length = 0;
    auto field = [&](int32_t value) {
        length += std::snprintf(text + length, kSaveTextCapacity - length, "%d,", value);
    };
    auto literal = [&](const char* bytes) {
        length += std::snprintf(text + length, kSaveTextCapacity - length, "%s", bytes);
    };
    for (int s = 0; s < SaveSlotCount; ++s) {
        const SaveSlot& slot = SaveSlots[s];
        field(slot.used);
        field(slot.line);
        for (int32_t item : slot.items) field(item);
        for (int32_t flag : slot.flags) field(flag);
        literal("0");
        if (s + 1 < SaveSlotCount) literal("\r\n");
    }
    return length;
}

// True also when there is no file (nothing to keep).
bool ReadsAsWellFormed() {
    static unsigned char bytes[MaxSaveFileBytes + 1];
    const int file = platform::FileOpen(kSavePath);
    if (file == 0) return true;  // nothing there to keep
    size_t length = 0;
    for (int byte; length < sizeof bytes && (byte = platform::FileReadByte(file)) >= 0;)
        bytes[length++] = static_cast<unsigned char>(byte);
    platform::FileClose(file);
    return length <= MaxSaveFileBytes && IsWellFormedSaveText(bytes, length);
}

// The reader shifts the fields of a damaged file, so its slots may show as
// empty and the player would save over saves that are still in the file.
// Such a file is copied aside before it is replaced; a copy, not a rename,
// so until the new file is in place the old one stays where it was.
bool KeepDamagedFile() {
    if (ReadsAsWellFormed()) return true;
    if (platform::FileCopy(kSavePath, kKeptPath) != 0) return false;
    platform::DebugPrint("savedata.dat was damaged; kept as savedata.dat.bak");
    gDamageSaid = false;
    return true;
}

}  // namespace

int ReadSaveFile() {
    const int result = ReadStoryFile(kSavePath, kSaveColumns, kSaveFieldCapacity, StoreSaveField, nullptr);
    // Said as the menus read it, before a player picks among slots that
    // may not be the ones saved.
    if (result == 0 && !gDamageSaid && !ReadsAsWellFormed()) {
        platform::DebugPrint("savedata.dat is damaged: some saves may be missing or wrong. "
                             "The next save keeps it as savedata.dat.bak.");
        gDamageSaid = true;
    }
    return result;
}

bool SlotIsLoadable(int32_t slot, int32_t lineCount) {
    if (slot < 0 || slot >= SaveSlotCount || SaveSlots[slot].used != 1) return false;
    const int32_t line = SaveSlots[slot].line;
    if (line >= 0 && line < lineCount) return true;
    // The menus show such a slot as empty: the debug text says why.
    if (!gSlotSaid[slot]) {
        char text[96];
        std::snprintf(text, sizeof text, "save slot %d: line %d is not a line of the story; it is not loaded",
                      static_cast<int>(slot), static_cast<int>(line));
        platform::DebugPrint(text);
        gSlotSaid[slot] = true;
    }
    return false;
}

void ForgetSlotWarnings() { std::memset(gSlotSaid, 0, sizeof gSlotSaid); }

int WriteSaveFile() {
    if (!KeepDamagedFile()) {
        platform::DebugPrint("savedata.dat is damaged and could not be kept aside; it is not replaced.");
        return -1;
    }
    char text[kSaveTextCapacity];
    const int length = FormatSaveText(text);
    return platform::FileWrite(kSavePath, text, length) == 0 ? 0 : -1;
}

void ResetSaveSlots() {
    std::memset(SaveSlots, 0, sizeof SaveSlots);
    gDamageSaid = false;
}

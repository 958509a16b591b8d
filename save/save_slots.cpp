#include "save/save_slots.h"

#include "story/story_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

SaveSlot SaveSlots[SaveSlotCount];

namespace {

constexpr const char* SavePath = "savedata.dat";
// Beside the save file, so the final rename never crosses file systems.
constexpr const char* TemporaryPath = "savedata.dat.tmp";
constexpr int SaveColumns = 31;
constexpr int SaveFieldCapacity = 128;
static_assert(sizeof(SaveSlot) == SaveColumns * sizeof(int32_t));

// 30 fields of at most "-2147483648," plus "0\r\n", eight times.
constexpr int SaveTextCapacity = SaveSlotCount * (30 * 12 + 3) + 1;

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
        length += std::snprintf(text + length, SaveTextCapacity - length, "%d,", value);
    };
    auto literal = [&](const char* bytes) {
        length += std::snprintf(text + length, SaveTextCapacity - length, "%s", bytes);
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

bool WriteAll(int fd, const char* bytes, int length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(length));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        length -= static_cast<int>(written);
    }
    return true;
}

// The new file must be whole on disk before it replaces the old one; until
// the rename the old file is never touched, so a crash or a full disk in the
// middle of a save loses nothing that was saved before.
bool WriteTemporaryFile(const char* text, int length) {
    const int fd = open(TemporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, text, length) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    return written && closed;
}

// Makes the rename itself durable. The new file is in place by now, so a
// folder that cannot be synced is no reason to report the save as failed.
void SyncWorkingFolder() {
    const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int ReadSaveFile() {
    return ReadStoryFile(SavePath, SaveColumns, SaveFieldCapacity, StoreSaveField, nullptr);
}

int WriteSaveFile() {
    char text[SaveTextCapacity];
    const int length = FormatSaveText(text);
    if (!WriteTemporaryFile(text, length) || rename(TemporaryPath, SavePath) != 0) {
        const int error = errno;
        unlink(TemporaryPath);
        std::fprintf(stderr, "Could not write %s: %s; the previous save file is kept.\n",
                     SavePath, std::strerror(error));
        return -1;
    }
    SyncWorkingFolder();
    return 0;
}

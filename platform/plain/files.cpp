// Files through the C++ standard library alone: a handle is a slot in a
// table of streams. What the standard cannot say (owners, links, syncing to
// the disk) is done without.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/os.h"

namespace platform::os {
namespace {

namespace fs = std::filesystem;

// Guards the table alone: reads, writes and flushes run after it is released, so a handle must not
// be closed while another call still uses its stream.
std::mutex gLock;
// The index is the handle and null marks a free slot. Slots are never erased, so open handles keep
// their numbers.
std::vector<std::FILE*> gStreams;

// Takes fopen's result directly, so a failed open passes through as -1. The lowest free slot is
// reused: with 0 and 2 open the next handle is 1, with 0 to 2 open it is 3.
int Hold(std::FILE* stream) {
    if (stream == nullptr) return -1;
    std::lock_guard<std::mutex> hold(gLock);
    for (size_t i = 0; i < gStreams.size(); ++i)
        if (gStreams[i] == nullptr) {
            gStreams[i] = stream;
            return static_cast<int>(i);
        }
    gStreams.push_back(stream);
    return static_cast<int>(gStreams.size() - 1);
}

std::FILE* StreamOf(int handle) {
    std::lock_guard<std::mutex> hold(gLock);
    return handle >= 0 && static_cast<size_t>(handle) < gStreams.size() ? gStreams[handle] : nullptr;
}

FileLook LookOnce(const std::string& path, bool followLinks) {
    std::error_code error;
    const fs::file_status st = followLinks ? fs::status(path, error) : fs::symlink_status(path, error);
    if (error) return {};
    switch (st.type()) {
    case fs::file_type::regular: {
        const uintmax_t size = fs::file_size(path, error);
        return error ? FileLook{} : FileLook{FileKind::Regular, static_cast<uint64_t>(size), "a regular file"};
    }
    case fs::file_type::directory: return {FileKind::Folder, 0, "a folder"};
    case fs::file_type::fifo: return {FileKind::Other, 0, "a named pipe"};
    case fs::file_type::character: return {FileKind::Other, 0, "a character device"};
    case fs::file_type::block: return {FileKind::Other, 0, "a block device"};
    case fs::file_type::socket: return {FileKind::Other, 0, "a socket"};
    case fs::file_type::symlink: return {FileKind::Other, 0, "a link"};
    case fs::file_type::not_found: return {};
    default: return {FileKind::Other, 0, "not a regular file"};
    }
}

}  // namespace

// A file the page is still fetching is looked for again once it is in.
FileLook LookAt(const std::string& path, bool followLinks) {
    const FileLook look = LookOnce(path, followLinks);
    if (look.kind != FileKind::Missing || !AwaitedMissingFile(path)) return look;
    return LookOnce(path, followLinks);
}

int OpenForReading(const std::string& path, FileLook* look) {
    *look = LookAt(path);
    if (look->kind != FileKind::Regular) return -1;
    const int handle = Hold(std::fopen(path.c_str(), "rb"));
    // Keeps a failed open from returning -1 beside a look that still says Regular.
    if (handle < 0) *look = FileLook{};
    return handle;
}

ptrdiff_t Read(int handle, void* into, size_t most) {
    std::FILE* stream = StreamOf(handle);
    if (stream == nullptr) return -1;
    const size_t n = std::fread(into, 1, most, stream);
    // With 40 bytes left, asking for 100 gives 40 and the next call 0; no bytes with the error
    // flag set gives -1.
    return n == 0 && std::ferror(stream) ? -1 : static_cast<ptrdiff_t>(n);
}

int CreateNew(const std::string& path) {
    std::error_code error;
    // Looks at the name itself, so a dangling link counts as present and is removed, not followed.
    // A folder stays, and the open below fails.
    if (fs::exists(fs::symlink_status(path, error)) && !fs::is_directory(fs::symlink_status(path, error)))
        fs::remove(path, error);
    // "x": fails when anything is at the name by now.
    return Hold(std::fopen(path.c_str(), "wbx"));
}

bool WriteAll(int handle, const char* bytes, size_t length) {
    std::FILE* stream = StreamOf(handle);
    if (stream == nullptr) {
        errno = EBADF;
        return false;
    }
    // Success may only mean buffered; a full disk can surface later, in Sync or Close.
    if (std::fwrite(bytes, 1, length, stream) == length) return true;
    if (errno == 0) errno = EIO;
    return false;
}

bool Sync(int handle) {
    std::FILE* stream = StreamOf(handle);
    return stream != nullptr && std::fflush(stream) == 0;
}

bool Close(int handle) {
    std::FILE* stream = nullptr;
    {
        std::lock_guard<std::mutex> hold(gLock);
        if (handle < 0 || static_cast<size_t>(handle) >= gStreams.size()) return false;
        stream = gStreams[handle];
        // Emptied before fclose, so a second Close of the handle finds null and returns false.
        gStreams[handle] = nullptr;
    }
    return stream != nullptr && std::fclose(stream) == 0;
}

void Remove(const std::string& path) {
    std::error_code error;
    // fs::remove would also delete an empty folder, hence the check.
    if (!fs::is_directory(fs::symlink_status(path, error))) fs::remove(path, error);
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    // Private to the user where the system has owners, as the player's
    // folder is meant to be; only a folder made here is changed.
    if (fs::create_directory(path, error)) fs::permissions(path, fs::perms::owner_all, error);
    // create_directory gives false for an existing folder, so success is judged by what stands
    // there now.
    return fs::is_directory(path, error);
}

void SyncFolder(const std::string&) {}

const unsigned char* Map(int, size_t) { return nullptr; }
void Unmap(const unsigned char*, size_t) {}
void DropMappedPages(const unsigned char*, size_t) {}

}  // namespace platform::os

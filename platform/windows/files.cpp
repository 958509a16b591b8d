// Files through Win32's wide-character calls. A handle is a slot in a table
// of the system's HANDLEs. Every path is turned into UTF-16 by our own
// conversion: the "A" calls would read it in the system's code page.
#include <windows.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "platform/windows/wide_text.h"

namespace platform::os {
namespace {

std::mutex gLock;
std::vector<HANDLE> gHandles;

int Hold(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return -1;
    std::lock_guard<std::mutex> hold(gLock);
    for (size_t i = 0; i < gHandles.size(); ++i)
        if (gHandles[i] == INVALID_HANDLE_VALUE) {
            gHandles[i] = handle;
            return static_cast<int>(i);
        }
    gHandles.push_back(handle);
    return static_cast<int>(gHandles.size() - 1);
}

HANDLE HandleOf(int handle) {
    std::lock_guard<std::mutex> hold(gLock);
    return handle >= 0 && static_cast<size_t>(handle) < gHandles.size() ? gHandles[handle]
                                                                         : INVALID_HANDLE_VALUE;
}

// The callers report failures through errno, as on every other system.
void SetErrnoFromSystem() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_INVALID_HANDLE: errno = EBADF; break;
    default: errno = EIO; break;
    }
}

std::wstring Wide(const std::string& path) {
    std::u16string wide;
    if (!windows::Utf8ToUtf16(path, &wide)) return L"";
    return std::wstring(wide.begin(), wide.end());
}

// What an open handle is. Devices (CON, NUL, a COM port) and pipes answer
// to file names on Windows, and are never read as data.
FileLook LookAtHandle(HANDLE handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_PIPE: return {FileKind::Other, 0, "a pipe"};
    case FILE_TYPE_CHAR: return {FileKind::Other, 0, "a character device"};
    default: return {FileKind::Other, 0, "not a regular file"};
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return {};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {FileKind::Folder, 0, "a folder"};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return {FileKind::Other, 0, "a link"};
    return {FileKind::Regular, uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow, "a regular file"};
}

}  // namespace

FileLook LookAt(const std::string& path, bool followLinks) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return {};
    // Backup semantics let a folder be opened to be looked at; no access
    // rights are asked for, so a file another program holds can be looked at.
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    const FileLook look = LookAtHandle(handle);
    CloseHandle(handle);
    return look;
}

int OpenForReading(const std::string& path, FileLook* look) {
    *look = {};
    const std::wstring wide = Wide(path);
    if (wide.empty()) return -1;
    // Others may read, replace or remove the file while the game holds it,
    // as on Linux: a save replaced during a read leaves this copy whole.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder cannot be opened for reading: say what it is.
        *look = LookAt(path);
        if (look->kind == FileKind::Regular) *look = {};
        return -1;
    }
    *look = LookAtHandle(handle);
    if (look->kind != FileKind::Regular) {
        CloseHandle(handle);
        return -1;
    }
    const int held = Hold(handle);
    if (held < 0) CloseHandle(handle);
    return held;
}

ptrdiff_t Read(int handle, void* into, size_t most) {
    HANDLE h = HandleOf(handle);
    if (h == INVALID_HANDLE_VALUE) return -1;
    // ReadFile takes a 32-bit count.
    const DWORD ask = most > 0x40000000 ? 0x40000000 : static_cast<DWORD>(most);
    DWORD got = 0;
    if (!ReadFile(h, into, ask, &got, nullptr)) return -1;
    return static_cast<ptrdiff_t>(got);
}

int CreateNew(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) {
        errno = ENOENT;
        return -1;
    }
    // A file a killed writer left, or a link, is removed (DeleteFileW takes
    // a link away, never what it points at); a folder stays and fails below.
    const FileLook there = LookAt(path, false);
    if (there.kind == FileKind::Regular || (there.kind == FileKind::Other && std::string_view(there.what) == "a link"))
        DeleteFileW(wide.c_str());
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromSystem();
        return -1;
    }
    const int held = Hold(handle);
    if (held < 0) CloseHandle(handle);
    return held;
}

bool WriteAll(int handle, const char* bytes, size_t length) {
    HANDLE h = HandleOf(handle);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    while (length > 0) {
        const DWORD ask = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        DWORD put = 0;
        if (!WriteFile(h, bytes, ask, &put, nullptr) || put == 0) {
            SetErrnoFromSystem();
            return false;
        }
        bytes += put;
        length -= put;
    }
    return true;
}

bool Sync(int handle) {
    HANDLE h = HandleOf(handle);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    if (FlushFileBuffers(h)) return true;
    SetErrnoFromSystem();
    return false;
}

bool Close(int handle) {
    HANDLE h = INVALID_HANDLE_VALUE;
    {
        std::lock_guard<std::mutex> hold(gLock);
        if (handle < 0 || static_cast<size_t>(handle) >= gHandles.size()) return false;
        h = gHandles[handle];
        gHandles[handle] = INVALID_HANDLE_VALUE;
    }
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    if (CloseHandle(h)) return true;
    SetErrnoFromSystem();
    return false;
}

bool Replace(const std::string& from, const std::string& to) {
    const std::wstring wideFrom = Wide(from);
    const std::wstring wideTo = Wide(to);
    if (wideFrom.empty() || wideTo.empty()) {
        errno = ENOENT;
        return false;
    }
    // Write-through: the call returns once the new name is on the disk,
    // which is what a sync of the folder gives on Linux.
    if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetErrnoFromSystem();
    return false;
}

void Remove(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return;
    if (LookAt(path, false).kind != FileKind::Folder) DeleteFileW(wide.c_str());
}

bool MakeFolder(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    // The user's own folders are private to the user already; a new folder
    // takes its parent's rights.
    CreateDirectoryW(wide.c_str(), nullptr);
    return LookAt(path).kind == FileKind::Folder;
}

// MoveFileExW's write-through already made the rename durable.
void SyncFolder(const std::string&) {}

const unsigned char* Map(int handle, size_t size) {
    HANDLE h = HandleOf(handle);
    if (h == INVALID_HANDLE_VALUE || size == 0) return nullptr;
    HANDLE mapping = CreateFileMappingW(h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) return nullptr;
    // The view keeps the mapping alive after both handles are closed.
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
    CloseHandle(mapping);
    return static_cast<const unsigned char*>(view);
}

void Unmap(const unsigned char* bytes, size_t) {
    if (bytes != nullptr) UnmapViewOfFile(bytes);
}

// Windows trims a process's pages on its own when memory is short.
void DropMappedPages(const unsigned char*, size_t) {}

}  // namespace platform::os

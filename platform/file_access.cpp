#include "platform/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os.h"
#include "platform/report_once.h"

namespace platform::files {
namespace {

std::string gDataFolder;
std::string gUserFolder;
void (*gSayWriteFailure)(const std::string&) = nullptr;

std::string Join(const std::string& folder, const std::string& path) {
    if (folder.empty() || (!path.empty() && path[0] == '/')) return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

// Each refused file is named once: the game may ask for the same picture or
// sound on every line that shows it.
constexpr const char* kRefusals = "refused file";

void Refuse(const std::string& path, const char* why) {
    SayOnce(kRefusals, path, "kelm: %s is %s, not a game file; not read\n", path.c_str(), why);
}

// mkdir -p, private to the user at each level it makes (as the XDG folders
// are meant to be).
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!os::MakeFolder(part)) return false;
        if (slash == std::string::npos) return true;
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void SetFolders(const std::string& data, const std::string& user) {
    gDataFolder = data;
    gUserFolder = user;
}

bool MoveUserFolder(const std::string& folder, const std::string& carried) {
    const std::string before = Join(gUserFolder, carried);
    const std::string after = Join(folder, carried);
    if (before == after) return true;
    gUserFolder = folder;
    if (os::LookAt(after, false).kind != os::FileKind::Missing) return true;
    // A file the game wrote is small; anything larger than this is not one.
    constexpr uint64_t kMostCarriedBytes = uint64_t{1} << 20;
    os::FileLook look;
    const int handle = os::OpenForReading(before, &look);
    if (handle < 0) return look.kind == os::FileKind::Missing;
    std::vector<char> bytes;
    bool read = look.size <= kMostCarriedBytes;
    if (read) {
        bytes.resize(look.size);
        size_t got = 0;
        while (got < bytes.size()) {
            const ptrdiff_t n = os::Read(handle, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        read = got == bytes.size();
    }
    os::Close(handle);
    if (!read) {
        std::fprintf(stderr, "kelm: %s could not be read; it is left where it is and not copied to %s\n",
                     before.c_str(), folder.c_str());
        return false;
    }
    return WriteWhole(carried, bytes.data(), bytes.size());
}

std::string ForReading(const std::string& utf8Path) {
    if (!gUserFolder.empty() && gUserFolder != gDataFolder) {
        const std::string own = Join(gUserFolder, utf8Path);
        if (os::LookAt(own, false).kind != os::FileKind::Missing) return own;
    }
    return Join(gDataFolder, utf8Path);
}

std::string ForWriting(const std::string& utf8Path) {
    const std::string path = Join(gUserFolder, utf8Path);
    // Made on the first write, so a player who never saves gets no folder.
    if (!gUserFolder.empty() && utf8Path[0] != '/') MakeFolders(FolderOf(path));
    return path;
}

int OpenForReading(const std::string& utf8Path, uint64_t maxBytes, uint64_t* size) {
    const std::string path = ForReading(utf8Path);
    os::FileLook look;
    const int handle = os::OpenForReading(path, &look);
    if (handle < 0) {
        if (look.kind != os::FileKind::Missing) Refuse(path, look.what);
        return -1;
    }
    if (look.size > maxBytes) {
        SayOnce(kRefusals, path, "kelm: %s is %llu bytes, more than the %llu such a file may have; not read\n",
                path.c_str(), static_cast<unsigned long long>(look.size),
                static_cast<unsigned long long>(maxBytes));
        os::Close(handle);
        return -1;
    }
    *size = look.size;
    return handle;
}

bool ReadWhole(const std::string& utf8Path, uint64_t maxBytes, std::vector<unsigned char>* bytes) {
    uint64_t size = 0;
    const int fd = OpenForReading(utf8Path, maxBytes, &size);
    if (fd < 0) return false;
    // Only what the file held when it was opened: a file that grows while
    // it is read is not followed past that.
    bytes->resize(size);
    size_t got = 0;
    while (got < size) {
        const ptrdiff_t n = os::Read(fd, bytes->data() + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    os::Close(fd);
    bytes->resize(got);
    return got == size;
}

bool WriteWhole(const std::string& utf8Path, const char* bytes, size_t length) {
    const std::string path = ForWriting(utf8Path);
    // Beside the file, so the final rename never crosses file systems.
    const std::string temporary = path + ".tmp";
    const int fd = os::CreateNew(temporary);
    bool ok = fd >= 0;
    if (ok) {
        // The new file must be whole on disk before it replaces the old one;
        // until the rename the old file is never touched.
        const bool written = os::WriteAll(fd, bytes, length) && os::Sync(fd);
        const int error = errno;
        ok = os::Close(fd) && written;
        if (!written) errno = error;
        if (ok) ok = os::Replace(temporary, path);
        if (!ok) {
            const int kept = errno;
            os::Remove(temporary);
            errno = kept;
        }
    }
    if (!ok) {
        // The path as the player's system spells it: the line is shown to them.
        const std::string line = "Could not write " + os::PathAsShown(path) + ": " + std::strerror(errno) +
                                 "; the previous file is kept.";
        if (gSayWriteFailure != nullptr) {
            gSayWriteFailure(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return false;
    }
    // The new file is in place by now, so a folder that cannot be synced is
    // no reason to report the write as failed.
    os::SyncFolder(FolderOf(path));
    return true;
}

void SayWriteFailuresWith(void (*say)(const std::string& utf8Line)) { gSayWriteFailure = say; }

}  // namespace platform::files

#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace platform::files {
namespace {

std::string gDataFolder;
std::string gUserFolder;

std::string Join(const std::string& folder, const std::string& path) {
    if (folder.empty() || (!path.empty() && path[0] == '/')) return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

const char* KindOf(mode_t mode) {
    struct Kind {
        mode_t type;
        const char* name;
    };
    static constexpr Kind kKinds[] = {
        {S_IFDIR, "a folder"},          {S_IFIFO, "a named pipe"}, {S_IFCHR, "a character device"},
        {S_IFBLK, "a block device"},    {S_IFSOCK, "a socket"},
    };
    for (const Kind& k : kKinds)
        if ((mode & S_IFMT) == k.type) return k.name;
    return "not a regular file";
}

// Each refused file is named once: the game may ask for the same picture or
// sound on every line that shows it.
bool FirstRefusal(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> named;
    std::lock_guard<std::mutex> hold(lock);
    return named.insert(path).second;
}

void Refuse(const std::string& path, const char* why) {
    if (!FirstRefusal(path)) return;
    std::fprintf(stderr, "kelm: %s is %s, not a game file; not read\n", path.c_str(), why);
}

// mkdir -p, private to the user at each level it makes (as the XDG folders
// are meant to be).
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// The temporary file is ours alone: whatever a killed save left at its name
// is removed (a link is removed, never followed), and the new one is made
// with O_EXCL|O_NOFOLLOW so nothing that appears there meanwhile is opened.
// A folder at the name cannot be removed and makes the save fail.
int CreateTemporary(const std::string& temporary) {
    struct stat st {};
    if (lstat(temporary.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(temporary.c_str());
    return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Makes the rename itself durable. The new file is in place by now, so a
// folder that cannot be synced is no reason to report the write as failed.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void SetFolders(const std::string& data, const std::string& user) {
    gDataFolder = data;
    gUserFolder = user;
}

std::string ForReading(const std::string& utf8Path) {
    if (!gUserFolder.empty() && gUserFolder != gDataFolder) {
        const std::string own = Join(gUserFolder, utf8Path);
        struct stat st {};
        if (lstat(own.c_str(), &st) == 0) return own;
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
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device can do things of its own.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        Refuse(path, KindOf(st.st_mode));
        return -1;
    }
    // O_NONBLOCK in case the name was swapped for a pipe since the look.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Refuse(path, KindOf(st.st_mode));
        close(fd);
        return -1;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        if (FirstRefusal(path)) std::fprintf(stderr, "kelm: %s is %lld bytes, more than the %llu such a file may have; not read\n",
                     path.c_str(), static_cast<long long>(st.st_size),
                     static_cast<unsigned long long>(maxBytes));
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *size = static_cast<uint64_t>(st.st_size);
    return fd;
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
        const ssize_t n = read(fd, bytes->data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes->resize(got);
    return got == size;
}

bool WriteWhole(const std::string& utf8Path, const char* bytes, size_t length) {
    const std::string path = ForWriting(utf8Path);
    // Beside the file, so the final rename never crosses file systems.
    const std::string temporary = path + ".tmp";
    const int fd = CreateTemporary(temporary);
    bool ok = fd >= 0;
    if (ok) {
        // The new file must be whole on disk before it replaces the old one;
        // until the rename the old file is never touched.
        const bool written = WriteAll(fd, bytes, length) && fsync(fd) == 0;
        const int error = errno;
        ok = close(fd) == 0 && written;
        if (!written) errno = error;
        if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
        if (!ok) {
            const int kept = errno;
            unlink(temporary.c_str());
            errno = kept;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "Could not write %s: %s; the previous file is kept.\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace platform::files

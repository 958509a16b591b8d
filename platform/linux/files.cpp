/*
 * Implements the os file calls on Linux system calls, reporting failure through return values
 * rather than exceptions. Reading goes through a look at the name, an open and a second look at
 * the opened handle, so only regular files yield a handle. For writing, CreateNew, WriteAll, Sync,
 * Close, Replace and SyncFolder can be chained to put a finished file under its final name.
 * Handles are plain descriptors that the caller must close.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os.h"

namespace platform::os {
namespace {

FileLook LookOf(const struct stat& st) {
    struct Kind {
        mode_t type;
        FileKind kind;
        const char* what;
    };
    static constexpr Kind kKinds[] = {
        {S_IFREG, FileKind::Regular, "a regular file"}, {S_IFDIR, FileKind::Folder, "a folder"},
        {S_IFIFO, FileKind::Other, "a named pipe"},     {S_IFCHR, FileKind::Other, "a character device"},
        {S_IFBLK, FileKind::Other, "a block device"},   {S_IFSOCK, FileKind::Other, "a socket"},
        {S_IFLNK, FileKind::Other, "a link"},
    };
    FileLook look{FileKind::Other, 0, "not a regular file"};
    for (const Kind& k : kKinds)
        if ((st.st_mode & S_IFMT) == k.type) look = {k.kind, 0, k.what};
    // Only a regular file reports its size; the other kinds keep 0.
    if (look.kind == FileKind::Regular) look.size = static_cast<uint64_t>(st.st_size);
    return look;
}

}  // namespace

FileLook LookAt(const std::string& path, bool followLinks) {
    struct stat st {};
    const int got = followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
    return got == 0 ? LookOf(st) : FileLook{};
}

int OpenForReading(const std::string& path, FileLook* look) {
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device can do things of its own.
    *look = LookAt(path);
    if (look->kind != FileKind::Regular) return -1;
    // O_NONBLOCK in case the name was swapped for a pipe since the look.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *look = FileLook{};
        return -1;
    }
    // fstat describes the file actually opened, so the kind and size handed back belong to this
    // handle even if the name now leads elsewhere.
    struct stat st {};
    *look = fstat(fd, &st) == 0 ? LookOf(st) : FileLook{FileKind::Other, 0, "not a regular file"};
    if (look->kind != FileKind::Regular) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// May return fewer bytes than asked for; 0 means the end and -1 an error. A read interrupted by a
// signal is retried.
ptrdiff_t Read(int handle, void* into, size_t most) {
    ssize_t n;
    do n = read(handle, into, most);
    while (n < 0 && errno == EINTR);
    return n;
}

// Unlinking first lets O_EXCL succeed over an old file; a link at the name is removed itself, not
// its target.
int CreateNew(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(path.c_str());
    // O_EXCL|O_NOFOLLOW: nothing that appears at the name meanwhile is opened.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// write may take only part: if 4096 of 10000 bytes go out, the loop continues with the remaining
// 5904.
bool WriteAll(int handle, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(handle, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // Without this exit a write that takes nothing would loop forever; errno is set because
        // write left it alone.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool Sync(int handle) { return fsync(handle) == 0; }

bool Close(int handle) { return close(handle) == 0; }

// rename swaps the name in one step, but only within one file system.
bool Replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void Remove(const std::string& path) { unlink(path.c_str()); }

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

// Syncing the folder makes a rename in it durable; failures go unreported.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// mmap refuses a zero length, so an empty file gives nullptr just as a failure does. The mapping
// outlives the closing of its handle.
const unsigned char* Map(int handle, size_t size) {
    if (size == 0) return nullptr;
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, handle, 0);
    return p == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(p);
}

void Unmap(const unsigned char* bytes, size_t size) {
    if (bytes != nullptr) munmap(const_cast<unsigned char*>(bytes), size);
}

// The mapping stays valid: a dropped page is read from the file again when next touched.
void DropMappedPages(const unsigned char* bytes, size_t size) {
    if (bytes != nullptr) madvise(const_cast<unsigned char*>(bytes), size, MADV_DONTNEED);
}

}  // namespace platform::os

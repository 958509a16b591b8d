#include "tools/preview/source_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace preview {
namespace {

// Editors save by writing in place or by renaming a new file over the old
// one; both show up here.
constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

// An editor's swap and backup files are not the writer's saves.
bool IsWritersFile(const char* name) {
    const size_t n = std::strlen(name);
    return n > 0 && name[0] != '.' && name[n - 1] != '~' && name[0] != '#';
}

}  // namespace

SourceWatch::~SourceWatch() {
    if (fd_ >= 0) close(fd_);
}

bool SourceWatch::Watch(const std::string& folder) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), kEvents);
    if (wd < 0) return false;
    folders_[wd] = folder;
    return true;
}

bool SourceWatch::Start(const std::string& folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || !Watch(folder)) return false;
    std::error_code code;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        if (it->is_directory(code)) Watch(it->path().string());
    }
    return true;
}

bool SourceWatch::Changed() {
    if (fd_ < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && IsWritersFile(event->name)) {
                changed = true;
                // A folder made later (art/character/) is watched from then on.
                const auto folder = folders_.find(event->wd);
                if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && folder != folders_.end()) {
                    Watch(folder->second + "/" + event->name);
                }
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace preview

/*
 * Turns the inotify events queued for one folder into a single yes or no per poll. Start opens a
 * non-blocking queue, Changed empties it and keeps only whether a story source was named, and the
 * destructor closes it.
 */
#include "tools/preview/source_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace preview {
namespace {

bool IsStorySource(const char* name) {
    const size_t n = std::strlen(name);
    // A bare ".story" does not count: something must precede the suffix.
    return std::strcmp(name, "items.txt") == 0 || (n > 6 && std::strcmp(name + n - 6, ".story") == 0);
}

}  // namespace

SourceWatch::~SourceWatch() {
    if (fd_ >= 0) close(fd_);
}

bool SourceWatch::Start(const std::string& folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    // Editors save by writing in place or by renaming a new file over the
    // old one; both show up here.
    const uint32_t events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
    return inotify_add_watch(fd_, folder.c_str(), events) >= 0;
}

bool SourceWatch::Changed() {
    if (fd_ < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        // With IN_NONBLOCK, read gives -1 once the queue is empty, which ends the drain instead of
        // stalling the caller.
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && IsStorySource(event->name)) changed = true;
            // Records vary in length: len counts the name with its padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace preview

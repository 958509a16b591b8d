// Tells when a story file in a folder was written, made, moved in or
// removed, through inotify, without ever blocking the frame loop.
#pragma once

#include <string>

namespace preview {

class SourceWatch {
public:
    ~SourceWatch();
    bool Start(const std::string& folder);
    // True when a *.story file or items.txt changed since the last call.
    bool Changed();

private:
    int fd_ = -1;
};

}  // namespace preview

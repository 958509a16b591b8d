// Tells when a file of a story folder (or of a folder under it, art/ and
// sound/ with theirs) was written, made, moved in or removed, through
// inotify, without ever blocking the frame loop.
#pragma once

#include <map>
#include <string>

namespace preview {

class SourceWatch {
public:
    ~SourceWatch();
    bool Start(const std::string& folder);
    // True when a file of the folder changed since the last call.
    bool Changed();

private:
    bool Watch(const std::string& folder);

    int fd_ = -1;
    std::map<int, std::string> folders_;  // by watch descriptor
};

}  // namespace preview

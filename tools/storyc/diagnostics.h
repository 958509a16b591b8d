// What the compiler reports: "file:line: message", the form compilers and
// editors understand, so a writer can jump straight to the place.
#pragma once

#include <string>
#include <vector>

namespace storyc {

struct SourcePos {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    SourcePos where;
    std::string message;
    bool warning = false;
};

class Diagnostics {
public:
    void Error(const SourcePos& where, std::string message) {
        list_.push_back({where, std::move(message), false});
    }
    void Warning(const SourcePos& where, std::string message) {
        list_.push_back({where, std::move(message), true});
    }
    bool HasErrors() const {
        for (const Diagnostic& d : list_) {
            if (!d.warning) return true;
        }
        return false;
    }
    const std::vector<Diagnostic>& All() const { return list_; }

private:
    std::vector<Diagnostic> list_;
};

std::string Format(const Diagnostic& d);

}  // namespace storyc

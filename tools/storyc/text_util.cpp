#include "tools/storyc/text_util.h"

namespace storyc {
namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Only ASCII white space: a full-width space is part of the text (writers
// open a paragraph with one).
std::string Trim(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && IsAsciiSpace(s[begin])) ++begin;
    while (end > begin && IsAsciiSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsIndented(const std::string& s) { return !s.empty() && IsAsciiSpace(s[0]); }

bool IsId(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (c >= 0x80) continue;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace storyc

#include "tools/storyc/text_util.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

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

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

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

bool ToInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace storyc

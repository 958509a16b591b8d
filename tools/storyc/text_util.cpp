#include "tools/storyc/text_util.h"

#include <algorithm>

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

std::vector<std::string> Utf8Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        n = std::min(n, s.size() - i);
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = k;
        }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

int EditDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates) {
    const std::vector<std::string> typed = Utf8Characters(Lower(name));
    // A third of the name may be wrong, and always one character: more than
    // that and the suggestion is a guess rather than a correction.
    const int allowed = std::max<int>(1, static_cast<int>(typed.size()) / 3);
    const std::string* best = nullptr;
    int bestDistance = allowed + 1;
    for (const std::string& c : candidates) {
        if (c == name) continue;
        const int d = EditDistance(typed, Utf8Characters(Lower(c)));
        // A name wholly retyped is no slip: 'c' is not a misspelt 'a'.
        if (d < bestDistance && d < static_cast<int>(typed.size())) {
            bestDistance = d;
            best = &c;
        }
    }
    return best == nullptr ? "" : " (did you mean '" + *best + "'?)";
}

}  // namespace storyc

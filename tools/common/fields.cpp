/*
 * Splits text into words by stream extraction and converts whole strings to int through strtol.
 */
#include "tools/common/fields.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace fields {

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ToInt(const std::string& s, int* out) {
    // strtol would turn an empty string into 0 with nothing left over, which passes the test
    // below.
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // "12x" stops at 'x' and is refused; long may be wider than int, hence both range tests.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace fields

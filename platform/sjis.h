// Shift-JIS (code page 932) helpers that need no window: the game's texts
// and paths are Shift-JIS, the file system and our tools speak UTF-8.
#pragma once

#include <string>

namespace platform {

// True for a byte that starts a double-byte character.
inline bool IsSjisLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Converts up to the terminator. A lead byte cut off at the end is dropped;
// a byte sequence with no Unicode mapping becomes U+FFFD.
std::string SjisToUtf8(const char* sjis);
// Returns false when some character has no code page 932 form.
bool Utf8ToSjis(const std::string& utf8, std::string* sjis);

// A game path (Shift-JIS, either separator) as the file system's UTF-8 with
// forward slashes. Converted first, then the separators: a trail byte of 0x5C
// inside a double-byte character (as in "表") is not a backslash.
inline std::string PathFromSjis(const char* sjisPath) {
    std::string path = SjisToUtf8(sjisPath);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

}  // namespace platform

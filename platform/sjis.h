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
// forward slashes.
std::string PathFromSjis(const char* sjisPath);

}  // namespace platform

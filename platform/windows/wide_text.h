// Windows names files in UTF-16; the game names them in UTF-8. The
// conversion is our own, so that nothing passes through the system's code
// page, which on a Japanese Windows would read the bytes as Shift-JIS and on
// any other as something else again.
#pragma once

#include <string>

namespace platform::windows {

// The UTF-16 form of a UTF-8 string; false (and `out` cleared) when the
// bytes are not well-formed UTF-8: overlong forms, surrogates, values past
// U+10FFFF, a sequence cut short. A path that cannot be named is not opened.
bool Utf8ToUtf16(const std::string& text, std::u16string* out);

// The UTF-8 form of UTF-16 text. An unpaired surrogate, which Windows allows
// in a file name, becomes U+FFFD: such a name can be shown, not reopened.
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace platform::windows

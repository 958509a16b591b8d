/*
 * Converts between UTF-8 and UTF-16 by hand, one code point at a time, with no system call and no
 * shared state. The two directions treat bad input differently: UTF-8 that breaks the rules fails
 * the whole conversion and leaves the output empty, while UTF-16 always converts, with U+FFFD in
 * place of an unpaired surrogate. Embedded zeros pass through, since lengths come from the
 * strings.
 */
#include "platform/windows/wide_text.h"

#include <cstdint>

namespace platform::windows {

bool Utf8ToUtf16(const std::string& text, std::u16string* out) {
    out->clear();
    // Enough for any input: no UTF-8 sequence yields more units than it has bytes.
    out->reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t code = 0;
        size_t more = 0;
        // Smallest code that needs this length; C0 AF decodes to 0x2F, below 0x80, and is refused
        // as overlong.
        uint32_t least = 0;
        if (lead < 0x80) {
            out->push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            code = lead & 0x1f, more = 1, least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            code = lead & 0x0f, more = 2, least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            code = lead & 0x07, more = 3, least = 0x10000;
        } else {
            out->clear();
            return false;
        }
        // Keeps text[i + k] in range: a three-byte lead with two bytes left gives 2 <= 2 and
        // fails.
        if (n - i <= more) {
            out->clear();
            return false;
        }
        for (size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                out->clear();
                return false;
            }
            code = code << 6 | (next & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            out->clear();
            return false;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose halves 0x3D and 0x200 give D83D DE00.
            code -= 0x10000;
            out->push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            out->push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            out->push_back(static_cast<char16_t>(code));
        }
        i += more + 1;
    }
    return true;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    // Three bytes per unit is the most; a surrogate pair makes four from two.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            // The low half is used up here, or the next pass would turn it into U+FFFD.
            ++i;
        } else if (code >= 0xd800 && code <= 0xdfff) {
            code = 0xfffd;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xc0 | code >> 6));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            // U+8868 becomes E8 A1 A8.
            out.push_back(static_cast<char>(0xe0 | code >> 12));
            out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | code >> 18));
            out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
        }
    }
    return out;
}

}  // namespace platform::windows

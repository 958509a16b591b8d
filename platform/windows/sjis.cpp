// Shift-JIS <-> UTF-8 on Windows, which has no iconv: one character at a
// time through code page 932 named outright (Microsoft's Shift-JIS, the
// table the C library's "CP932" follows), and our own UTF-16 <-> UTF-8.
// Never the system's code page, which need not be Japanese.
#include <windows.h>

#include <cstring>

#include "platform/sjis.h"
#include "platform/windows/wide_text.h"

namespace platform {
namespace {

constexpr UINT kShiftJis = 932;
const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string SjisToUtf8(const char* sjis) {
    std::string out;
    if (sjis == nullptr) return out;
    const size_t len = std::strlen(sjis);
    std::u16string wide;
    for (size_t i = 0; i < len;) {
        const bool lead = IsSjisLeadByte(static_cast<unsigned char>(sjis[i]));
        // A lone lead byte at the very end belongs to a character that was
        // cut off: drop it rather than show a stray replacement.
        if (lead && i + 1 >= len) break;
        const int bytes = lead ? 2 : 1;
        wchar_t unit[2];
        const int got = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, sjis + i, bytes, unit, 2);
        if (got == 1) {
            wide.push_back(static_cast<char16_t>(unit[0]));
        } else {
            // A whole bad double-byte pair gives one replacement, not two.
            out += windows::Utf16ToUtf8(wide);
            wide.clear();
            out += kReplacement;
        }
        i += static_cast<size_t>(bytes);
    }
    return out + windows::Utf16ToUtf8(wide);
}

bool Utf8ToSjis(const std::string& utf8, std::string* sjis) {
    std::u16string wide;
    if (sjis == nullptr || !windows::Utf8ToUtf16(utf8, &wide)) return false;
    if (wide.empty()) {
        sjis->clear();
        return true;
    }
    const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
    const int n = static_cast<int>(wide.size());
    // No "best fit": a character without a Shift-JIS form is refused, not
    // swapped for a look-alike.
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, units, n, nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) return false;
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, units, n, out.data(), size, nullptr, &lossy);
    if (lossy) return false;
    *sjis = std::move(out);
    return true;
}

}  // namespace platform

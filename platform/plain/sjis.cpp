// Shift-JIS <-> UTF-8 through iconv, which POSIX C libraries have (glibc's
// on Linux, musl's in the browser build): "CP932" is Microsoft's code page,
// which is what the game's files were written in; plain "SHIFT_JIS" lacks
// the NEC and IBM extensions and maps 0x5C to the yen sign. Windows has no
// iconv and converts in its own folder.
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Opening a descriptor costs more than most conversions, so each thread keeps
// its own pair (a descriptor carries shift state and must not be shared).
//
// An iconv without CP932 (musl's, in the browser build) gets plain
// Shift-JIS: the same for every character of JIS X 0208, which the game's
// file names and captions keep to; the NEC and IBM rows come out as U+FFFD.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (ok()) return;
        auto plain = [](const char* name) { return std::strcmp(name, "CP932") == 0 ? "SHIFT_JIS" : name; };
        cd = iconv_open(plain(to), plain(from));
    }
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

Converter& FromSjis() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& ToSjis() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Appends the conversion of [in, in + len) and reports where it stopped.
// Returns the iconv errno (0 when everything was converted).
int ConvertInto(iconv_t cd, const char*& in, size_t& len, std::string* out) {
    char buffer[512];
    while (len > 0) {
        char* src = const_cast<char*>(in);
        char* dst = buffer;
        size_t room = sizeof buffer;
        size_t r = iconv(cd, &src, &len, &dst, &room);
        int err = (r == static_cast<size_t>(-1)) ? errno : 0;
        out->append(buffer, dst - buffer);
        in = src;
        if (err == E2BIG) continue;
        if (err != 0) return err;
    }
    return 0;
}

}  // namespace

std::string SjisToUtf8(const char* sjis) {
    std::string out;
    if (sjis == nullptr) return out;
    Converter& conv = FromSjis();
    size_t len = std::strlen(sjis);
    if (!conv.ok()) return std::string(sjis, len);
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    const char* in = sjis;
    while (len > 0) {
        int err = ConvertInto(conv.cd, in, len, &out);
        if (err == 0) break;
        // A lone lead byte at the very end belongs to a character that was
        // cut off: drop it rather than show a stray replacement.
        bool lead = IsSjisLeadByte(static_cast<unsigned char>(*in));
        if (err == EINVAL || (lead && len < 2)) break;
        // Anything else has no mapping. Skip the whole character so that a
        // bad double-byte pair gives one replacement, not two.
        size_t skip = (lead && len >= 2) ? 2 : 1;
        out += kReplacement;
        in += skip;
        len -= skip;
        iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

bool Utf8ToSjis(const std::string& utf8, std::string* sjis) {
    Converter& conv = ToSjis();
    if (!conv.ok() || sjis == nullptr) return false;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    const char* in = utf8.data();
    size_t len = utf8.size();
    if (ConvertInto(conv.cd, in, len, &out) != 0) return false;
    *sjis = std::move(out);
    return true;
}

}  // namespace platform

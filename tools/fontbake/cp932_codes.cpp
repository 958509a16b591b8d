#include "tools/fontbake/cp932_codes.h"

#include <iconv.h>

#include <cstdio>

namespace fontbake {
namespace {

struct ByteRange {
    int first, last;
};

// The printable single bytes: ASCII and the half-width katakana.
constexpr ByteRange kSingleBytes[] = {{0x20, 0x7E}, {0xA1, 0xDF}};
constexpr ByteRange kLeadBytes[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
constexpr ByteRange kTrailBytes[] = {{0x40, 0x7E}, {0x80, 0xFC}};

// One character through the converter; 0 when it has no mapping (or maps to
// more than one character, which a CP932 code never should).
char32_t ToUnicode(iconv_t cd, const unsigned char* bytes, size_t length) {
    char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
    char32_t out[2] = {0, 0};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = length, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return 0;
    if (sizeof out - outLeft != sizeof(char32_t)) return 0;
    return out[0];
}

}  // namespace

std::vector<CodePoint> Cp932CodePoints() {
    std::vector<CodePoint> points;
    // UTF-32LE rather than plain UTF-32, which would start with a byte-order mark.
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("kelm-fontbake: iconv_open(CP932)");
        return points;
    }
    for (const ByteRange& range : kSingleBytes) {
        for (int b = range.first; b <= range.last; ++b) {
            const unsigned char bytes[1] = {static_cast<unsigned char>(b)};
            if (char32_t u = ToUnicode(cd, bytes, 1)) points.push_back({static_cast<uint16_t>(b), u});
        }
    }
    for (const ByteRange& leads : kLeadBytes) {
        for (int lead = leads.first; lead <= leads.last; ++lead) {
            for (const ByteRange& trails : kTrailBytes) {
                for (int trail = trails.first; trail <= trails.last; ++trail) {
                    const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                                    static_cast<unsigned char>(trail)};
                    if (char32_t u = ToUnicode(cd, bytes, 2))
                        points.push_back({static_cast<uint16_t>(lead << 8 | trail), u});
                }
            }
        }
    }
    iconv_close(cd);
    return points;
}

}  // namespace fontbake

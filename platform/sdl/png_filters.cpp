#include "platform/sdl/png_filters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {
namespace {

unsigned char Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

#if defined(__SSE2__)
// Four-byte pixels carry a chain from each pixel to the next, so they are
// done a pixel at a time, all four bytes at once.
__m128i Load4(const unsigned char* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void Store4(unsigned char* p, __m128i x) {
    const int v = _mm_cvtsi128_si32(x);
    std::memcpy(p, &v, 4);
}

void Sub4(const unsigned char* raw, unsigned char* out, size_t bytes) {
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += 4) {
        a = _mm_add_epi8(a, Load4(raw + i));
        Store4(out + i, a);
    }
}

void Average4(const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes) {
    const __m128i ones = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += 4) {
        const __m128i b = Load4(above + i);
        // _mm_avg_epu8 rounds up; the filter rounds down.
        __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), ones));
        a = _mm_add_epi8(mean, Load4(raw + i));
        Store4(out + i, a);
    }
}

void Paeth4(const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes) {
    // 16 bits a byte, so the distances cannot wrap. Each pixel waits for the
    // one to its left (a); what depends only on the row above (b, c) is
    // worked out off that chain, which is most of the filter's cost.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < bytes; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(Load4(above + i), zero);
        const __m128i bc = _mm_sub_epi16(b, c), cb = _mm_sub_epi16(c, b);
        const __m128i pa = _mm_max_epi16(bc, cb);  // |p - a| = |b - c|
        const __m128i bXorC = _mm_xor_si128(b, c);
        const __m128i ac = _mm_sub_epi16(a, c), ca = _mm_sub_epi16(c, a);
        const __m128i pb = _mm_max_epi16(ac, ca);  // |p - b| = |a - c|
        const __m128i pc = _mm_max_epi16(_mm_add_epi16(ac, bc), _mm_add_epi16(ca, cb));  // |a + b - 2c|
        // a when pa <= pb and pa <= pc, else b when pb <= pc, else c.
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i bOrC = _mm_xor_si128(b, _mm_and_si128(bXorC, _mm_cmpgt_epi16(pb, pc)));
        const __m128i nearest = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
        // Adding bytewise keeps each sum to 8 bits with the high byte 0.
        a = _mm_add_epi8(_mm_unpacklo_epi8(Load4(raw + i), zero), nearest);
        c = b;
        Store4(out + i, _mm_packus_epi16(a, a));
    }
}
#endif

}  // namespace

bool Unfilter(int type, const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes,
              int bpp) {
    const size_t lead = std::min(bytes, static_cast<size_t>(bpp));
    switch (type) {
    case 0:
        std::memcpy(out, raw, bytes);
        return true;
    case 1:
#if defined(__SSE2__)
        if (bpp == 4) return Sub4(raw, out, bytes), true;
#endif
        std::memcpy(out, raw, lead);
        for (size_t i = lead; i < bytes; ++i) out[i] = static_cast<unsigned char>(raw[i] + out[i - lead]);
        return true;
    case 2: {
        size_t i = 0;
#if defined(__SSE2__)
        // The compiler cannot tell the rows apart, so it would add a byte at a time.
        for (; i + 16 <= bytes; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
        }
#endif
        for (; i < bytes; ++i) out[i] = static_cast<unsigned char>(raw[i] + above[i]);
        return true;
    }
    case 3:
#if defined(__SSE2__)
        if (bpp == 4) return Average4(raw, above, out, bytes), true;
#endif
        for (size_t i = 0; i < lead; ++i) out[i] = static_cast<unsigned char>(raw[i] + (above[i] >> 1));
        for (size_t i = lead; i < bytes; ++i)
            out[i] = static_cast<unsigned char>(raw[i] + ((out[i - lead] + above[i]) >> 1));
        return true;
    case 4:
#if defined(__SSE2__)
        if (bpp == 4) return Paeth4(raw, above, out, bytes), true;
#endif
        for (size_t i = 0; i < lead; ++i) out[i] = static_cast<unsigned char>(raw[i] + above[i]);
        for (size_t i = lead; i < bytes; ++i)
            out[i] = static_cast<unsigned char>(raw[i] + Paeth(out[i - lead], above[i], above[i - lead]));
        return true;
    default:
        return false;
    }
}

}  // namespace platform::sdl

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
// Sub, Average and Paeth carry a chain from each pixel to the next, so
// pixels of 2, 3 or 4 bytes are done one at a time, all their bytes at once;
// a byte at a time would take that many times as long.
// Built from bytes rather than copied through memory: a copy of 2 or 3
// bytes read back as 4 stalls the load on every pixel.
template <int N>
__m128i LoadPixel(const unsigned char* p) {
    if constexpr (N == 4) {
        int v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    } else {
        unsigned v = 0;
        for (int k = 0; k < N; ++k) v |= unsigned{p[k]} << (8 * k);
        return _mm_cvtsi32_si128(static_cast<int>(v));
    }
}

template <int N>
void StorePixel(unsigned char* p, __m128i x) {
    const auto v = static_cast<unsigned>(_mm_cvtsi128_si32(x));
    if constexpr (N == 4) {
        std::memcpy(p, &v, 4);
    } else {
        for (int k = 0; k < N; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
    }
}

template <int N>
void SubPixels(const unsigned char* raw, unsigned char* out, size_t bytes) {
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += N) {
        a = _mm_add_epi8(a, LoadPixel<N>(raw + i));
        StorePixel<N>(out + i, a);
    }
}

template <int N>
void AveragePixels(const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes) {
    const __m128i ones = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < bytes; i += N) {
        const __m128i b = LoadPixel<N>(above + i);
        // _mm_avg_epu8 rounds up; the filter rounds down.
        __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), ones));
        a = _mm_add_epi8(mean, LoadPixel<N>(raw + i));
        StorePixel<N>(out + i, a);
    }
}

template <int N>
void PaethPixels(const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes) {
    // 16 bits a byte, so the distances cannot wrap. Each pixel waits for the
    // one to its left (a); what depends only on the row above (b, c) is
    // worked out off that chain, which is most of the filter's cost.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < bytes; i += N) {
        const __m128i b = _mm_unpacklo_epi8(LoadPixel<N>(above + i), zero);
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
        a = _mm_add_epi8(_mm_unpacklo_epi8(LoadPixel<N>(raw + i), zero), nearest);
        c = b;
        StorePixel<N>(out + i, _mm_packus_epi16(a, a));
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
        switch (bpp) {
        case 2: return SubPixels<2>(raw, out, bytes), true;
        case 3: return SubPixels<3>(raw, out, bytes), true;
        case 4: return SubPixels<4>(raw, out, bytes), true;
        }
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
        switch (bpp) {
        case 2: return AveragePixels<2>(raw, above, out, bytes), true;
        case 3: return AveragePixels<3>(raw, above, out, bytes), true;
        case 4: return AveragePixels<4>(raw, above, out, bytes), true;
        }
#endif
        for (size_t i = 0; i < lead; ++i) out[i] = static_cast<unsigned char>(raw[i] + (above[i] >> 1));
        for (size_t i = lead; i < bytes; ++i)
            out[i] = static_cast<unsigned char>(raw[i] + ((out[i - lead] + above[i]) >> 1));
        return true;
    case 4:
#if defined(__SSE2__)
        switch (bpp) {
        case 2: return PaethPixels<2>(raw, above, out, bytes), true;
        case 3: return PaethPixels<3>(raw, above, out, bytes), true;
        case 4: return PaethPixels<4>(raw, above, out, bytes), true;
        }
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

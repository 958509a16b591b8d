#include "platform/sdl/plain_png_rows.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/sdl/png_filters.h"

namespace platform::sdl {
namespace {

// Compressed bytes are handed to the inflater this many at a time, and it
// inflates into a window of about this many bytes of rows: both stay in the
// cache, and neither grows with the picture.
constexpr size_t kInputPiece = 8192;
constexpr size_t kRowWindow = 32 * 1024;
// A side far past anything PngRows lets through; it keeps the sizes below
// from overflowing whoever calls.
constexpr uint32_t kLargestSide = 1u << 20;
// libpng stops keeping ancillary chunks after 256; a file with many of them
// is left to libpng, whose limits then decide.
constexpr int kMostAncillaryChunks = 64;

// Chunk names are ASCII letters whatever the locale says a letter is.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

uint32_t Crc(uint32_t crc, const unsigned char* bytes, size_t n) {
    return crc32_gzip_refl(crc, const_cast<unsigned char*>(bytes), n);
}

uint32_t Bgra(unsigned char b, unsigned char g, unsigned char r, unsigned char a) {
    const unsigned char bytes[4] = {b, g, r, a};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Bytes a pixel for each colour type the game's pictures use at 8 bits; 0
// for the rest (1 is no colour type).
int ChannelsOf(int colourType) {
    constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < 7 ? kChannels[colourType] : 0;
}

}  // namespace

PlainPngRows::PlainPngRows() = default;
PlainPngRows::~PlainPngRows() = default;

bool PlainPngRows::Begin(const unsigned char* file, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file_ = file;
    size_ = size;
    if (size < 8 || std::memcmp(file, kSignature, 8) != 0) return false;
    bool header = false, palette = false, transparency = false;
    int ancillary = 0;
    unsigned char paletteRgb[256 * 3] = {};
    unsigned char paletteAlpha[256];
    std::memset(paletteAlpha, 255, sizeof paletteAlpha);
    int paletteSize = 0;
    for (size_t at = 8;; ) {
        if (size - at < 12) return false;
        const uint32_t length = BigEndian(file + at);
        const unsigned char* type = file + at + 4;
        const unsigned char* data = type + 4;
        // A chunk the file cuts short, even the first IDAT, is left to libpng,
        // which gives what rows it can and names the damage as it always has.
        if (length > 0x7FFFFFFF || length > size - at - 12) return false;
        for (int k = 0; k < 4; ++k) {
            if (!IsLetter(type[k])) return false;
        }
        if (IsType(type, "IDAT")) {
            if (!header || (colourType_ == 3 && !palette)) return false;
            chunkData_ = at + 8;
            chunkLength_ = length;
            chunkCrc_ = Crc(0, type, 4);
            break;
        }
        if (Crc(0, type, length + 4) != BigEndian(data + length))
            return false;
        if (!header) {
            if (!IsType(type, "IHDR") || length != 13) return false;
            const uint32_t w = BigEndian(data), h = BigEndian(data + 4);
            colourType_ = data[9];
            channels_ = ChannelsOf(colourType_);
            // 8 bits, deflate, the one filter method, not interlaced.
            if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide || data[8] != 8 || channels_ == 0 ||
                data[10] != 0 || data[11] != 0 || data[12] != 0)
                return false;
            width_ = static_cast<int>(w);
            height_ = static_cast<int>(h);
            header = true;
        } else if (IsType(type, "PLTE")) {
            if (colourType_ != 3 || palette || transparency || length == 0 || length % 3 != 0 || length > 768)
                return false;
            std::memcpy(paletteRgb, data, length);
            paletteSize = static_cast<int>(length / 3);
            palette = true;
        } else if (IsType(type, "tRNS")) {
            // Only the forms libpng takes without a word; it decides the rest.
            if (transparency) return false;
            if (colourType_ == 3) {
                if (!palette || length == 0 || static_cast<int>(length) > paletteSize) return false;
            } else if (colourType_ == 0 || colourType_ == 2) {
                if (length != (colourType_ == 0 ? 2u : 6u)) return false;
                for (uint32_t k = 0; k < length; k += 2) {
                    if (data[k] != 0) return false;
                }
            } else {
                return false;
            }
            transparency = true;
            if (colourType_ == 0) {
                transparent_[0] = data[1];
            } else if (colourType_ == 2) {
                transparentRgb_ = true;
                transparent_[0] = data[1];
                transparent_[1] = data[3];
                transparent_[2] = data[5];
            } else {
                std::memcpy(paletteAlpha, data, length);
            }
        } else if (IsType(type, "IHDR") || IsType(type, "IEND") || (type[0] >= 'A' && type[0] <= 'Z') ||
                   ++ancillary > kMostAncillaryChunks) {
            return false;
        }
        at += size_t{12} + length;
    }
    // Grey and palette pixels are looked up; libpng makes an index past the
    // palette black, and one past the tRNS entries opaque.
    for (int v = 0; v < 256; ++v) {
        if (colourType_ == 0) {
            const auto grey = static_cast<unsigned char>(v);
            colours_[v] = Bgra(grey, grey, grey, transparency && v == transparent_[0] ? 0 : 255);
        } else if (colourType_ == 3) {
            const unsigned char* rgb = paletteRgb + v * 3;
            colours_[v] = Bgra(rgb[2], rgb[1], rgb[0], paletteAlpha[v]);
        }
    }
    wholeColumns_ = width_;
    return true;
}

bool PlainPngRows::ChunkCrcGood() {
    const size_t end = chunkData_ + chunkLength_;
    if (end > size_ || size_ - end < 4) return false;
    if (chunkRead_ < chunkLength_)
        chunkCrc_ = Crc(chunkCrc_, file_ + chunkData_ + chunkRead_, chunkLength_ - chunkRead_);
    chunkRead_ = chunkLength_;
    return chunkCrc_ == BigEndian(file_ + end);
}

bool PlainPngRows::Feed() {
    for (;;) {
        if (chunkRead_ == chunkLength_) {
            // A chunk used up is checked before the next one is read.
            if (!ChunkCrcGood()) return false;
            const size_t next = chunkData_ + chunkLength_ + 4;
            if (size_ - next < 8 || !IsType(file_ + next + 4, "IDAT")) return false;
            const uint32_t length = BigEndian(file_ + next);
            if (length > 0x7FFFFFFF) return false;
            chunkData_ = next + 8;
            chunkLength_ = length;
            chunkRead_ = 0;
            chunkCrc_ = Crc(0, file_ + next + 4, 4);
            continue;
        }
        const size_t at = chunkData_ + chunkRead_;
        size_t n = std::min(chunkLength_ - chunkRead_, kInputPiece);
        if (at > size_ || size_ - at < n) return false;
        const unsigned char* bytes = file_ + at;
        chunkCrc_ = Crc(chunkCrc_, bytes, n);
        chunkRead_ += n;
        // ISA-L is given raw deflate: zlib's two header bytes are checked
        // here as zlib checks them, and zlib's checksum is not worked out.
        while (zlibHeaderRead_ < 2 && n > 0) {
            zlibHeader_[zlibHeaderRead_++] = *bytes++;
            --n;
            if (zlibHeaderRead_ < 2) continue;
            const int method = zlibHeader_[0] & 15, window = zlibHeader_[0] >> 4;
            if ((zlibHeader_[0] * 256 + zlibHeader_[1]) % 31 != 0 || method != 8 || window > 7 ||
                (zlibHeader_[1] & 0x20) != 0)
                return false;
            // Distances past the window the header claims are damage to zlib too.
            inflater_->hist_bits = static_cast<uint32_t>(window + 8);
        }
        if (n == 0) continue;
        in_ = bytes;
        inLeft_ = n;
        return true;
    }
}

PlainPngRows::Step PlainPngRows::Pump(unsigned char* out, size_t room, size_t* made) {
    *made = 0;
    if (stopped_ != Step::More) return stopped_;
    size_t total = 0;
    Step step = Step::More;
    for (;;) {
        // ISA-L reads ahead, and may hold the stream's last symbols unread
        // until it is called with no input left.
        const bool lastBits = inLeft_ == 0 && !Feed();
        inflater_->next_in = const_cast<unsigned char*>(in_);
        inflater_->avail_in = static_cast<uint32_t>(lastBits ? 0 : inLeft_);
        inflater_->next_out = out + total;
        inflater_->avail_out = static_cast<uint32_t>(room - total);
        const int result = isal_inflate(inflater_.get());
        in_ = inflater_->next_in;
        inLeft_ = inflater_->avail_in;
        total = room - inflater_->avail_out;
        if (result != ISAL_DECOMP_OK) {
            step = stopped_ = Step::Damaged;
        } else if (inflater_->block_state == ISAL_BLOCK_FINISH) {
            step = stopped_ = Step::Ended;
        } else if (total < room && lastBits) {
            // The IDAT run stops, or a chunk's checksum is wrong, before
            // the stream ends.
            step = stopped_ = Step::RanOut;
        } else if (total < room) {
            continue;
        }
        break;
    }
    *made = total;
    return step;
}

bool PlainPngRows::Inflate(size_t bytes, const unsigned char** raw) {
    if (rawEnd_ - rawStart_ < bytes) {
        std::memmove(raw_.data(), raw_.data() + rawStart_, rawEnd_ - rawStart_);
        rawEnd_ -= rawStart_;
        rawStart_ = 0;
        // The window is filled ahead of the rows; damage found there fails
        // only the rows it reaches.
        while (rawEnd_ < bytes) {
            size_t made;
            const Step step = Pump(raw_.data() + rawEnd_, raw_.size() - rawEnd_, &made);
            rawEnd_ += made;
            if (step != Step::More && rawEnd_ < bytes) return false;
        }
    }
    *raw = raw_.data() + rawStart_;
    rawStart_ += bytes;
    return true;
}

bool PlainPngRows::Finish() {
    // As libpng has it: the stream is read on only while it yields surplus
    // data, damage past the last row is let be, and running out of IDAT
    // chunks on the way fails the picture.
    unsigned char surplus[1024];
    for (;;) {
        size_t made;
        const Step step = Pump(surplus, sizeof surplus, &made);
        if (step == Step::RanOut) return false;
        if (step != Step::More || made == 0) break;
    }
    return ChunkCrcGood();
}

bool PlainPngRows::NextRow(unsigned char* row, int left, int right) {
    if (rowsDone_ >= height_ || left < 0 || left > right || right > wholeColumns_) return false;
    const size_t stride = StrideWithFilter() - 1;
    if (inflater_ == nullptr) {
        // Made on the first row: a sheet only looked at holds none of it.
        inflater_ = std::make_unique<inflate_state>();
        isal_inflate_init(inflater_.get());
        inflater_->crc_flag = ISAL_DEFLATE;
        raw_.resize(std::max(stride + 1, kRowWindow));
        above_.assign(stride, 0);
        current_.resize(stride);
    }
    const unsigned char* raw;
    if (!Inflate(stride + 1, &raw)) return false;
    if (!Unfilter(raw[0], raw + 1, above_.data(), current_.data(), static_cast<size_t>(right) * channels_,
                  channels_))
        return false;
    const unsigned char* in = current_.data();
    unsigned char* out = row + static_cast<size_t>(left) * 4;
    switch (colourType_) {
    case 0:
    case 3:
        for (int x = left; x < right; ++x, out += 4) std::memcpy(out, &colours_[in[x]], 4);
        break;
    case 4:
        for (int x = left; x < right; ++x, out += 4) {
            const unsigned char* p = in + x * 2;
            const uint32_t word = Bgra(p[0], p[0], p[0], p[1]);
            std::memcpy(out, &word, 4);
        }
        break;
    case 2:
        for (int x = left; x < right; ++x, out += 4) {
            const unsigned char* p = in + x * 3;
            const bool clear = transparentRgb_ && p[0] == transparent_[0] && p[1] == transparent_[1] &&
                               p[2] == transparent_[2];
            const uint32_t word = Bgra(p[2], p[1], p[0], clear ? 0 : 255);
            std::memcpy(out, &word, 4);
        }
        break;
    default:  // 6: R, G, B, A
        for (int x = left; x < right; ++x, out += 4) {
            const unsigned char* p = in + x * 4;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out[3] = p[3];
        }
        break;
    }
    std::swap(above_, current_);
    wholeColumns_ = right;
    ++rowsDone_;
    return rowsDone_ < height_ || Finish();
}

}  // namespace platform::sdl

#include "platform/sdl/plain_png_rows.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/sdl/png_filters.h"

namespace platform::sdl {
namespace {

// Compressed bytes are handed to the inflater this many at a time (as libpng
// reads them), and it inflates into a window of about this many bytes of
// rows: both stay in the cache, and neither grows with the picture.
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
PlainPngRows::~PlainPngRows() {
    if (zlib_) inflateEnd(zlib_.get());
}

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
            chunkData_ = firstChunkData_ = at + 8;
            chunkLength_ = firstChunkLength_ = length;
            chunkCrc_ = crc32_gzip_refl(0, const_cast<unsigned char*>(type), 4);
            break;
        }
        if (crc32_gzip_refl(0, const_cast<unsigned char*>(type), length + 4) != BigEndian(data + length))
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
        chunkCrc_ = crc32_gzip_refl(chunkCrc_, const_cast<unsigned char*>(file_ + chunkData_ + chunkRead_),
                                    chunkLength_ - chunkRead_);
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
            chunkCrc_ = crc32_gzip_refl(0, const_cast<unsigned char*>(file_ + next + 4), 4);
            continue;
        }
        // Read in libpng's pieces, so a chunk cut off by the end of the file
        // stops at the same place.
        const size_t at = chunkData_ + chunkRead_;
        size_t n = std::min(chunkLength_ - chunkRead_, kInputPiece);
        if (at > size_ || size_ - at < n) return false;
        unsigned char* bytes = const_cast<unsigned char*>(file_ + at);
        chunkCrc_ = crc32_gzip_refl(chunkCrc_, bytes, n);
        chunkRead_ += n;
        // ISA-L is given raw deflate: zlib's two header bytes are checked
        // here as zlib checks them, and zlib's checksum, which libpng
        // ignores, is not worked out.
        while (!zlib_ && zlibHeaderRead_ < 2 && n > 0) {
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
    if (zlib_) {
        if (inLeft_ == 0 && !Feed()) return stopped_ = Step::RanOut;
        zlib_->next_in = const_cast<unsigned char*>(in_);
        zlib_->avail_in = static_cast<uInt>(inLeft_);
        zlib_->next_out = out;
        zlib_->avail_out = static_cast<uInt>(room);
        const int result = inflate(zlib_.get(), Z_NO_FLUSH);
        *made = room - zlib_->avail_out;
        in_ = zlib_->next_in;
        inLeft_ = zlib_->avail_in;
        streamOut_ += *made;
        if (result == Z_STREAM_END) return stopped_ = Step::Ended;
        return result == Z_OK || result == Z_BUF_ERROR ? Step::More : stopped_ = Step::Damaged;
    }
    // ISA-L is fed piece after piece until the window is full, so the piece
    // after the last one used is always looked at before any of the output
    // is handed out: trouble there hands over to zlib in time.
    size_t total = 0;
    for (;;) {
        // ISA-L reads ahead, and may hold the stream's last symbols unread
        // until it is called with no input left.
        const bool lastBits = inLeft_ == 0 && !Feed();
        inflater_->next_in = const_cast<unsigned char*>(in_);
        inflater_->avail_in = static_cast<uint32_t>(lastBits ? 0 : inLeft_);
        inflater_->next_out = out + total;
        inflater_->avail_out = static_cast<uint32_t>(room - total);
        const int result = isal_inflate(inflater_.get());
        if (result != ISAL_DECOMP_OK) return Step::IsalFailed;
        in_ = inflater_->next_in;
        inLeft_ = inflater_->avail_in;
        const size_t step = room - total - inflater_->avail_out;
        total += step;
        if (inflater_->block_state == ISAL_BLOCK_FINISH) {
            // zlib reads its 4-byte checksum before it calls the stream
            // ended; without them in hand it would look for more input.
            if (inLeft_ + static_cast<size_t>(inflater_->read_in_length / 8) < 4) return Step::IsalFailed;
            *made = total;
            streamOut_ += total;
            return stopped_ = Step::Ended;
        }
        if (total == room) break;
        // The IDAT run stops, or is damaged, before the stream ends. libpng
        // fails a row as soon as zlib has used up its input and wants more,
        // which ISA-L, reading ahead, cannot tell: zlib decides.
        if (lastBits) return Step::IsalFailed;
    }
    *made = total;
    streamOut_ += total;
    return Step::More;
}

bool PlainPngRows::SwitchToZlib(size_t skip) {
    // The stream is damaged or stops short, and ISA-L reads and fails in
    // steps of its own: from here on zlib inflates, again from the top of
    // the stream to the bytes already used, and then a row a call, as
    // libpng has it do, so rows fail exactly where libpng's fail.
    zlib_ = std::make_unique<z_stream>();
    if (inflateInit2(zlib_.get(), 0) != Z_OK) return false;
    inflateValidate(zlib_.get(), 0);
    chunkData_ = firstChunkData_;
    chunkLength_ = firstChunkLength_;
    chunkRead_ = 0;
    chunkCrc_ = crc32_gzip_refl(0, const_cast<unsigned char*>(file_ + firstChunkData_ - 4), 4);
    inLeft_ = 0;
    streamOut_ = 0;
    stopped_ = Step::More;
    std::vector<unsigned char> skipped(std::min<size_t>(skip, 16 * 1024));
    while (streamOut_ < skip) {
        size_t made;
        const Step step = Pump(skipped.data(), std::min(skipped.size(), skip - streamOut_), &made);
        if (step == Step::Damaged || (step != Step::More && streamOut_ < skip)) return false;
    }
    return true;
}

bool PlainPngRows::Inflate(size_t bytes, const unsigned char** raw) {
    if (rawEnd_ - rawStart_ < bytes) {
        std::memmove(raw_.data(), raw_.data() + rawStart_, rawEnd_ - rawStart_);
        rawEnd_ -= rawStart_;
        rawStart_ = 0;
        while (rawEnd_ < bytes) {
            const size_t room = zlib_ ? bytes - rawEnd_ : raw_.size() - rawEnd_;
            size_t made;
            const Step step = Pump(raw_.data() + rawEnd_, room, &made);
            if (step == Step::IsalFailed) {
                const size_t used = streamOut_ - rawEnd_;
                rawEnd_ = 0;
                if (!SwitchToZlib(used)) return false;
                continue;
            }
            rawEnd_ += made;
            // A row fails when the call that ends it finds damage.
            if (step == Step::Damaged || (step != Step::More && rawEnd_ < bytes)) return false;
        }
    }
    *raw = raw_.data() + rawStart_;
    rawStart_ += bytes;
    return true;
}

bool PlainPngRows::Finish() {
    if (!zlib_) {
        // The stream ends cleanly, zlib's 4-byte checksum inside the piece
        // in hand (Pump sees to that): zlib would end there too.
        unsigned char surplus[1024];
        size_t made;
        const Step step = Pump(surplus, sizeof surplus, &made);
        if (step == Step::Ended) return ChunkCrcGood();
        // Anything else, libpng's way with the rest of the stream decides.
        if (!SwitchToZlib(static_cast<size_t>(height_) * StrideWithFilter())) return false;
    }
    // libpng makes one more call after the last row, and goes on only while
    // it yields surplus data; it needs the stream's end only then, and
    // damage past the last row only earns a warning. Running out of IDAT
    // chunks while it reads fails the picture.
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

#include "platform/png_read.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace platform {
namespace {

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "file cut short");
    std::memcpy(out, reader->file + reader->offset, length);
    reader->offset += length;
}

// Warnings (a dubious colour profile and the like) change nothing we show.
void Quiet(png_structp, png_const_charp) {}

// Errors are said once, by the caller, with the file's name; libpng's own
// would print a second line.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The size the header claims, read before libpng allocates anything for
// it: empty when it is within the limits (or there is no header to read,
// which libpng then reports as damage).
std::string TooLarge(const unsigned char* file, size_t size) {
    uint32_t w32 = 0, h32 = 0;
    if (!PngHeaderSize(file, size, &w32, &h32)) return "";
    const uint64_t w = w32, h = h32;
    if (w <= kMaxPictureSide && h <= kMaxPictureSide && w * h * 4 <= kMaxPictureBytes) return "";
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than a picture may be (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPictureBytes >> 20) +
           " MiB decoded)";
}

}  // namespace

bool PngHeaderSize(const unsigned char* header, size_t size, uint32_t* width, uint32_t* height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    *width = BigEndian(header + 16);
    *height = BigEndian(header + 20);
    return true;
}

PngReader::~PngReader() {
    if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
}

bool PngReader::Begin(const unsigned char* bytes, size_t length) {
    file = bytes;
    size = length;
    problem_ = "not a PNG";
    if (png_ != nullptr || size < 8 || png_sig_cmp(file, 0, 8) != 0) return false;
    problem_ = TooLarge(file, size);
    if (!problem_.empty()) return false;
    problem_ = "damaged";
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (png_ == nullptr) return false;
    info_ = png_create_info_struct(png_);
    if (info_ == nullptr) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, ReadFromMemory);
    // libpng's own limits too: the sides, and what one chunk (a compressed
    // text or colour profile) may take when it is unpacked.
    png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png_, 8u << 20);
    png_set_chunk_cache_max(png_, 256);
    // The chunk checksums already catch damage; the second checksum over
    // every decoded byte costs a tenth of the decode for nothing more.
    png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png_, info_);
    width_ = static_cast<int>(png_get_image_width(png_, info_));
    height_ = static_cast<int>(png_get_image_height(png_, info_));
    const int type = png_get_color_type(png_, info_);
    png_int_32 offsetX = 0, offsetY = 0;
    int unit = 0;
    if (png_get_oFFs(png_, info_, &offsetX, &offsetY, &unit) != 0 && unit == PNG_OFFSET_PIXEL) {
        offsetX_ = offsetX;
        offsetY_ = offsetY;
    }
    png_set_expand(png_);
    png_set_strip_16(png_);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (width_ > 0 && height_ > 0 && png_get_rowbytes(png_, info_) == static_cast<size_t>(width_) * 4) {
        problem_.clear();
        return true;
    }
    return false;
}

bool PngReader::Read(PixelRect rect, unsigned char* out) {
    if (png_ == nullptr || read_ || !problem_.empty() || rect.x < 0 || rect.y < 0 || rect.w < 1 || rect.h < 1 ||
        rect.w > width_ - rect.x || rect.h > height_ - rect.y) {
        if (problem_.empty()) problem_ = "asked for pixels outside the picture";
        return false;
    }
    read_ = true;
    problem_ = "damaged";
    const size_t stride = static_cast<size_t>(width_) * 4;
    const size_t outStride = static_cast<size_t>(rect.w) * 4;
    const int last = rect.y + rect.h;
    // An interlaced picture fills in every row on each pass, so it is
    // decoded whole (within the limits above); any other only down to the
    // rectangle's last row, one row at a time.
    const size_t rows = passes_ > 1 ? static_cast<size_t>(height_) : 1;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[rows * stride]);
    if (buffer == nullptr) {
        problem_.clear();
        return false;
    }
    if (setjmp(png_jmpbuf(png_))) return false;
    if (passes_ > 1) {
        for (int pass = 0; pass < passes_; ++pass)
            for (int y = 0; y < height_; ++y) png_read_row(png_, buffer.get() + y * stride, nullptr);
        for (int y = rect.y; y < last; ++y)
            std::memcpy(out + (y - rect.y) * outStride, buffer.get() + y * stride + rect.x * size_t{4}, outStride);
    } else {
        for (int y = 0; y < last; ++y) {
            png_read_row(png_, buffer.get(), nullptr);
            if (y >= rect.y)
                std::memcpy(out + (y - rect.y) * outStride, buffer.get() + rect.x * size_t{4}, outStride);
        }
    }
    problem_.clear();
    return true;
}

}  // namespace platform

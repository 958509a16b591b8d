#include "platform/sdl/png_rows.h"

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace platform::sdl {
namespace {

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* rows = static_cast<PngRows*>(png_get_io_ptr(png));
    if (length > rows->size - rows->offset) png_error(png, "file cut short");
    std::memcpy(out, rows->file + rows->offset, length);
    rows->offset += length;
}

// Warnings (a dubious colour profile and the like) change nothing we show.
void Quiet(png_structp, png_const_charp) {}

// Errors are said once, by the picture code, with the file's name; libpng's
// own would print a second line.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The size the header claims, read before libpng allocates anything for
// it: empty when it is within the limits (or there is no header to read,
// which libpng then reports as damage).
std::string TooLarge(const unsigned char* file, size_t size) {
    if (size < 24 || std::memcmp(file + 12, "IHDR", 4) != 0) return "";
    const uint64_t w = BigEndian(file + 16), h = BigEndian(file + 20);
    if (w <= kMaxPictureSide && h <= kMaxPictureSide && w * h * 4 <= kMaxPictureBytes) return "";
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than a picture may be (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPictureBytes >> 20) +
           " MiB decoded)";
}

}  // namespace

PngRows::~PngRows() {
    if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
}

bool PngRows::Begin(const unsigned char* bytes, size_t length, bool libpngOnly) {
    file = bytes;
    size = length;
    problem_ = "not a PNG";
    if (size < 8 || png_sig_cmp(file, 0, 8) != 0) return false;
    problem_ = TooLarge(file, size);
    if (!problem_.empty()) return false;
    plain_ = std::make_unique<PlainPngRows>();
    if (!libpngOnly && plain_->Begin(file, size)) {
        width_ = plain_->width();
        height_ = plain_->height();
        return true;
    }
    plain_.reset();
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
    int type = png_get_color_type(png_, info_);
    // Every kind of PNG becomes 8-bit B, G, R, A: palettes and grey
    // expanded, a transparent colour turned into alpha, no alpha made 255.
    png_set_expand(png_);
    png_set_strip_16(png_);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    problem_.clear();
    if (width_ > 0 && height_ > 0 && png_get_rowbytes(png_, info_) == static_cast<size_t>(width_) * 4)
        return true;
    problem_ = "damaged";
    return false;
}

bool PngRows::NextRow(unsigned char* row, int left, int right) {
    if (interlaced() || rowsDone_ >= height_ || left < 0 || left > right || right > wholeColumns()) return false;
    problem_ = "damaged";
    if (plain_) {
        if (!plain_->NextRow(row, left, right)) return false;
        ++rowsDone_;
        problem_.clear();
        return true;
    }
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_row(png_, left < right ? row : nullptr, nullptr);
    ++rowsDone_;
    problem_.clear();
    return true;
}

bool PngRows::DecodeAll(unsigned char* pixels) {
    const size_t stride = static_cast<size_t>(width_) * 4;
    problem_ = "damaged";
    if (rowsDone_ != 0) return false;
    if (plain_) {
        for (int y = 0; y < height_; ++y) {
            if (!NextRow(pixels + y * stride)) return false;
        }
        return true;
    }
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int pass = 0; pass < passes_; ++pass)
        for (int y = 0; y < height_; ++y) png_read_row(png_, pixels + y * stride, nullptr);
    rowsDone_ = height_;
    problem_.clear();
    return true;
}

}  // namespace platform::sdl

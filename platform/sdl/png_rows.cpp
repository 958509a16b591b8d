#include "platform/sdl/png_rows.h"

#include <csetjmp>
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

}  // namespace

PngRows::~PngRows() {
    if (png_ != nullptr) png_destroy_read_struct(&png_, &info_, nullptr);
}

bool PngRows::Begin(const unsigned char* bytes, size_t length) {
    file = bytes;
    size = length;
    if (size < 8 || png_sig_cmp(file, 0, 8) != 0) return false;
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
    if (png_ == nullptr) return false;
    info_ = png_create_info_struct(png_);
    if (info_ == nullptr) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, ReadFromMemory);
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
    return width_ > 0 && height_ > 0 && png_get_rowbytes(png_, info_) == static_cast<size_t>(width_) * 4;
}

bool PngRows::NextRow(unsigned char* row) {
    if (interlaced() || rowsDone_ >= height_) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_row(png_, row, nullptr);
    ++rowsDone_;
    return true;
}

bool PngRows::DecodeAll(unsigned char* pixels) {
    const size_t stride = static_cast<size_t>(width_) * 4;
    if (setjmp(png_jmpbuf(png_))) return false;
    if (rowsDone_ != 0) return false;
    for (int pass = 0; pass < passes_; ++pass)
        for (int y = 0; y < height_; ++y) png_read_row(png_, pixels + y * stride, nullptr);
    rowsDone_ = height_;
    return true;
}

}  // namespace platform::sdl

#include "platform/png_write.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool WritePng(const std::string& utf8Path, int width, int height, PngFormat format,
              const unsigned char* pixels, PngColours colours) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return false;
    FileCloser file{std::fopen(utf8Path.c_str(), "wb")};
    if (!file.f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.f);
    // Level 6 with the adaptive filters: the big sprite sheets are mostly
    // empty rows, which every level squeezes; higher levels only cost time.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8,
                 format == PngFormat::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colours == PngColours::Srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(format);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A full disk shows only when the buffered bytes go out.
    const bool closed = std::fclose(file.f) == 0;
    file.f = nullptr;
    return closed;
}

}  // namespace platform

#include "platform/png_write.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

// Only libpng's own state lives across its longjmp: the file is opened and
// closed by the caller.
bool Encode(std::FILE* file, int width, int height, PngFormat format, const unsigned char* pixels,
            PngColours colours, PngOffset offset) {
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(format);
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
    png_init_io(png, file);
    // Level 6 with the adaptive filters: the big sprite sheets are mostly
    // empty rows, which every level squeezes; higher levels only cost time.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8,
                 format == PngFormat::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colours == PngColours::Srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (offset.x != 0 || offset.y != 0) png_set_oFFs(png, info, offset.x, offset.y, PNG_OFFSET_PIXEL);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& utf8Path, int width, int height, PngFormat format,
              const unsigned char* pixels, PngColours colours, PngOffset offset) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return false;
    std::FILE* file = std::fopen(utf8Path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool encoded = Encode(file, width, height, format, pixels, colours, offset);
    // A full disk shows only when the buffered bytes go out.
    const bool closed = std::fclose(file) == 0;
    return encoded && closed;
}

}  // namespace platform

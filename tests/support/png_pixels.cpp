/*
 * Decodes a PNG through libpng's simplified interface: the header first, then the pixels,
 * converted to RGBA whatever the file holds and packed into one integer each.
 */
#include "tests/support/png_pixels.h"

#include <png.h>

#include <cstring>

bool ReadPng(const std::string& path, PngPixels* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be read before the next line replaces the file's format with the requested one.
    out->hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.resize(static_cast<size_t>(out->width) * out->height);
    for (size_t i = 0; i < out->rgba.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        // Bytes 12 34 56 80 (hex) become 0x12345680.
        out->rgba[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    return true;
}

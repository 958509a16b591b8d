#include "tools/resgen/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace resgen {

namespace {

struct FileCloser {
    FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool WritePng(const std::string& path, const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    const bool opaque = canvas.IsOpaque();
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels);
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += channels)
        for (int k = 0; k < channels; ++k) pixels[o + k] = rgba[i + k];

    FileCloser file{std::fopen(path.c_str(), "wb")};
    if (!file.f) {
        std::fprintf(stderr, "kelm-resgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "kelm-resgen: libpng failed on %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file.f);
    // Level 6 with the adaptive filters: the big sprite sheets are mostly
    // empty rows, which every level squeezes; higher levels only cost time.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, w, h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * w * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace resgen

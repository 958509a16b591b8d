// A PNG decoded from memory top to bottom, a few rows at a time, so that a
// frame near the top of a large sheet can be shown before the rest of the
// sheet is decoded. Rows come out as ARGB8888 words (B, G, R, A bytes).
#pragma once

#include <png.h>

#include <cstddef>

namespace platform::sdl {

class PngRows {
public:
    PngRows() = default;
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    ~PngRows();

    // Reads the header; false for anything that is not a PNG we can show.
    // The file's bytes must stay in place until the decoder is destroyed.
    bool Begin(const unsigned char* file, size_t size);
    int width() const { return width_; }
    int height() const { return height_; }
    int rowsDone() const { return rowsDone_; }

    // Decodes rows until `rows` of them are done (an interlaced picture is
    // decoded whole at the first call). `pixels` is the whole picture,
    // width * 4 bytes a row. False when the data turns out to be damaged.
    bool DecodeTo(int rows, unsigned char* pixels);

    // Used by the libpng read callback.
    const unsigned char* file = nullptr;
    size_t size = 0;
    size_t offset = 0;

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_ = 0, height_ = 0;
    int rowsDone_ = 0;
    int passes_ = 1;  // more than one: interlaced
};

}  // namespace platform::sdl

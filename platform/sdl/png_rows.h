// A PNG decoded from memory top to bottom, a row at a time, so that one
// frame of a large sheet can be cut out without the rest of the sheet ever
// being held. Rows come out as ARGB8888 words (B, G, R, A bytes). The common
// forms are read by PlainPngRows; libpng reads the rest.
#pragma once

#include <png.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/sdl/plain_png_rows.h"

namespace platform::sdl {

// The largest picture decoded: generous for the game, whose largest sheet is
// 2772x2400, and far below what a few bytes of PNG can claim (a 110 KB file
// can be 30000x30000 pixels, 3.6 GB decoded).
constexpr int kMaxPictureSide = 8192;
constexpr size_t kMaxPictureBytes = size_t{64} << 20;  // 4 bytes a pixel

class PngRows {
public:
    PngRows() = default;
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    ~PngRows();

    // Reads the header; false for anything that is not a PNG we can show,
    // and for a picture past the limits above. The file's bytes must stay in
    // place until the decoder is destroyed. `libpngOnly` sends every form
    // through libpng: what the plain reader is checked against.
    bool Begin(const unsigned char* file, size_t size, bool libpngOnly = false);
    // Why Begin or a decode failed, in a few words for stderr.
    const std::string& problem() const { return problem_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int rowsDone() const { return rowsDone_; }
    // How far right a later row can still be decoded: the rows so far may
    // have been decoded only as far as a caller asked (see NextRow).
    int wholeColumns() const { return plain_ ? plain_->wholeColumns() : width_; }

    bool interlaced() const { return passes_ > 1; }
    // Read by PlainPngRows rather than libpng.
    bool plain() const { return plain_ != nullptr; }

    // Decodes the next row into `row` (width * 4 bytes); not for an
    // interlaced picture. False when the data turns out to be damaged.
    bool NextRow(unsigned char* row) { return NextRow(row, 0, width_); }
    // The same for a caller that keeps only the columns [left, right): at
    // least those pixels are written, at `row` + left * 4. Each row depends
    // only on what lies left of and above it, so the rest of a plain PNG's
    // row is never unfiltered; `right` must be at most wholeColumns(), and
    // left == right decodes a row and keeps none of it.
    bool NextRow(unsigned char* row, int left, int right);
    // Decodes the whole picture into `pixels`, width * 4 bytes a row (an
    // interlaced one fills in every row on each pass). False when damaged.
    bool DecodeAll(unsigned char* pixels);

    // Used by the libpng read callback.
    const unsigned char* file = nullptr;
    size_t size = 0;
    size_t offset = 0;

private:
    std::unique_ptr<PlainPngRows> plain_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_ = 0, height_ = 0;
    int rowsDone_ = 0;
    int passes_ = 1;  // more than one: interlaced
    std::string problem_;
};

}  // namespace platform::sdl

// The PNGs the game's own pictures are made of (8 bits a sample, not
// interlaced: grey, grey with alpha, RGB, RGBA, palette), read by us: the
// chunks walked and checked here, the picture data inflated by ISA-L a
// window of rows at a time, and the row filters undone (png_filters.h) only
// as far right as the caller needs. zlib's inflate, libpng's per-row work
// and its whole rows were most of the cost of cutting a frame out of a
// large sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct inflate_state;

namespace platform::sdl {

// A PNG's lengths, sizes and checksums are stored most significant byte first.
inline uint32_t BigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

class PlainPngRows {
public:
    PlainPngRows();
    PlainPngRows(const PlainPngRows&) = delete;
    PlainPngRows& operator=(const PlainPngRows&) = delete;
    ~PlainPngRows();

    // Reads the chunks up to the picture data. False for any other form of
    // PNG and for anything unusual before the picture data (a bad checksum,
    // a missing palette, a chunk out of place): libpng then decides, as it
    // always has. The file's bytes must stay in place.
    bool Begin(const unsigned char* file, size_t size);
    int width() const { return width_; }
    int height() const { return height_; }
    int rowsDone() const { return rowsDone_; }
    // The rows so far were unfiltered only this far right; a later row can
    // be decoded no further than that.
    int wholeColumns() const { return wholeColumns_; }

    // Decodes the next row as far right as `right` (at most wholeColumns())
    // and writes its pixels [left, right) as B, G, R, A to `row` + left * 4;
    // left == right only moves on a row. False when the data is damaged
    // (inflated a window ahead, damage fails the first row it reaches).
    bool NextRow(unsigned char* row, int left, int right);

private:
    enum class Step { More, Ended, Damaged, RanOut };
    size_t StrideWithFilter() const { return static_cast<size_t>(width_) * channels_ + 1; }
    // Points `raw` at the next `bytes` inflated bytes. False when the
    // picture data is damaged or ends first.
    bool Inflate(size_t bytes, const unsigned char** raw);
    // One step of the inflater into `out`: More, or why the stream gives no
    // more (its end, damage in it, or the run of IDAT chunks ran out); once
    // it has given all it will, every later step says why.
    Step Pump(unsigned char* out, size_t room, size_t* made);
    // The next piece of compressed bytes from the run of IDAT chunks into
    // in_, each chunk's checksum checked once it has been used up.
    bool Feed();
    // After the last row: what libpng asks of the rest of the stream.
    bool Finish();
    bool ChunkCrcGood();

    const unsigned char* file_ = nullptr;
    size_t size_ = 0;
    int width_ = 0, height_ = 0;
    int channels_ = 0;  // bytes a pixel in the file
    int colourType_ = 0;
    // Grey and palette pixels become B, G, R, A through this table; RGB
    // compares with the transparent colour.
    uint32_t colours_[256] = {};
    bool transparentRgb_ = false;
    unsigned char transparent_[3] = {};  // R, G, B

    // Where the IDAT run is read: the current chunk's unread data, and its
    // checksum so far.
    size_t chunkData_ = 0;  // offset of the current chunk's data
    size_t chunkLength_ = 0;
    size_t chunkRead_ = 0;  // of it, bytes given to the inflater
    uint32_t chunkCrc_ = 0;
    const unsigned char* in_ = nullptr;  // compressed bytes not yet inflated
    size_t inLeft_ = 0;
    unsigned char zlibHeader_[2] = {};
    int zlibHeaderRead_ = 0;
    std::unique_ptr<inflate_state> inflater_;
    // Inflated bytes not yet made into rows: [rawStart_, rawEnd_) of raw_.
    std::vector<unsigned char> raw_;
    size_t rawStart_ = 0, rawEnd_ = 0;
    Step stopped_ = Step::More;  // why the stream gives no more

    // The row above and the row being made, unfiltered.
    std::vector<unsigned char> above_, current_;
    int rowsDone_ = 0;
    int wholeColumns_ = 0;
};

}  // namespace platform::sdl

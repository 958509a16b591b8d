// Reading a PNG from memory with libpng, for the game's pictures and for the
// tool that cuts sprite sheets into frames, so that both see the same pixels.
// Every kind of PNG comes out as 8-bit B, G, R, A words (ARGB8888 in memory):
// palettes and grey expanded, a transparent colour turned into alpha, no
// alpha made 255, 16-bit samples cut to their high byte. No gamma or colour
// profile is applied: the pixels are the file's numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// libpng's own, kept out of the callers' includes.
struct png_struct_def;
struct png_info_def;

namespace platform {

// The largest picture decoded: generous for the game, whose largest sheet is
// 2772x2400, and far below what a few bytes of PNG can claim (a 110 KB file
// can be 30000x30000 pixels, 3.6 GB decoded).
constexpr int kMaxPictureSide = 8192;
constexpr size_t kMaxPictureBytes = size_t{64} << 20;  // 4 bytes a pixel

// The width and height a PNG's first 24 bytes claim (its signature and
// IHDR chunk), without decoding anything: false when they are no PNG's.
bool PngHeaderSize(const unsigned char* header, size_t size, uint32_t* width, uint32_t* height);

// A rectangle of a picture: left, top, width, height.
struct PixelRect {
    int x, y, w, h;
};

class PngReader {
public:
    PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader();

    // Reads the header; false for anything that is not a PNG we can show,
    // and for a picture past the limits above. The file's bytes must stay in
    // place until the reader is destroyed.
    bool Begin(const unsigned char* file, size_t size);
    // Why Begin or Read failed, in a few words for stderr.
    const std::string& problem() const { return problem_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Where the picture lies in a larger one (PNG's oFFs chunk, in pixels);
    // 0, 0 without one, or with one in other units.
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }

    // Decodes the picture down to the rectangle's last row and writes the
    // rectangle's pixels to `out`, rect.w * 4 bytes a row. Once only, after
    // Begin; false when the rectangle is not inside the picture or the data
    // is damaged (`out` then holds what was decoded before the damage), and
    // false with problem() empty when there was no memory to decode it.
    bool Read(PixelRect rect, unsigned char* out);

    // Used by the libpng read callback.
    const unsigned char* file = nullptr;
    size_t size = 0;
    size_t offset = 0;

private:
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    int width_ = 0, height_ = 0;
    int offsetX_ = 0, offsetY_ = 0;
    int passes_ = 1;  // more than one: interlaced
    bool read_ = false;
    std::string problem_;
};

}  // namespace platform

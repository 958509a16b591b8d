// Writing pictures as PNG with libpng, for the screenshots, the resource
// generator and the tests. Nothing varying (no time stamp, no text) goes into
// the file, so the same pixels always give the same bytes.
#pragma once

#include <string>

namespace platform {

// 8-bit pixels, rows top to bottom without padding: 3 bytes a pixel for RGB,
// 4 for RGBA with straight (not premultiplied) alpha.
enum class PngFormat { Rgb = 3, Rgba = 4 };

// How the file names its colours. The screenshots say sRGB, as the screen
// shows them; the game's own pictures carry no colour chunk at all.
enum class PngColours { Unmarked, Srgb };

// Where a picture that is a piece of a larger one lies in it, in pixels (PNG's
// oFFs chunk, written only when not 0, 0): a frame of a sprite sheet kept
// as the box in which it differs from the sheet's first frame.
struct PngOffset {
    int x = 0, y = 0;
};

// false when the file cannot be written (nothing is printed: the caller
// knows what the file was for).
bool WritePng(const std::string& utf8Path, int width, int height, PngFormat format,
              const unsigned char* pixels, PngColours colours = PngColours::Unmarked, PngOffset offset = {});

}  // namespace platform

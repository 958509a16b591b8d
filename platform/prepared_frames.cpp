/*
 * Decodes a sheet's frames into a caller's buffer of w * h four-byte pixels. ReadFirstFrame fills
 * it whole; ReadFrameBox then overwrites just its box, so frame 0 must already be there, without
 * another frame's box. Both compare the picture's geometry with the frame between Begin and Read.
 */
#include "platform/prepared_frames.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/png_read.h"

namespace platform {
namespace {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

bool ReadFirstFrame(const unsigned char* file, size_t size, int w, int h, unsigned char* pixels,
                    std::string* problem) {
    PngReader png;
    if (!png.Begin(file, size)) {
        *problem = png.problem();
        return false;
    }
    if (png.width() != w || png.height() != h) {
        *problem = Size(png.width(), png.height()) + ", not the frame's " + Size(w, h);
        return false;
    }
    const bool read = png.Read({0, 0, w, h}, pixels);
    *problem = png.problem();
    return read;
}

bool ReadFrameBox(const unsigned char* file, size_t size, int w, int h, unsigned char* pixels,
                  std::string* problem) {
    PngReader png;
    if (!png.Begin(file, size)) {
        *problem = png.problem();
        return false;
    }
    const PixelRect at{png.offsetX(), png.offsetY(), png.width(), png.height()};
    // Negative offsets are ruled out first, so the subtractions cannot overflow, as at.x + at.w
    // could: in a frame 100 wide, a box 20 wide at x 90 fails as 20 > 10.
    if (at.x < 0 || at.y < 0 || at.w > w - at.x || at.h > h - at.y) {
        *problem = "its box of " + Size(at.w, at.h) + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                   ") reaches past its frame of " + Size(w, h);
        return false;
    }
    // Decoding goes through a scratch buffer, so a failed Read leaves frame 0 intact.
    std::unique_ptr<unsigned char[]> box(new (std::nothrow) unsigned char[static_cast<size_t>(at.w) * at.h * 4]);
    problem->clear();
    if (box == nullptr) return false;
    if (!png.Read({0, 0, at.w, at.h}, box.get())) {
        *problem = png.problem();
        return false;
    }
    const size_t row = static_cast<size_t>(at.w) * 4;
    // With w 100 and a box at (10, 20), rows land at bytes 8040, 8440 and so on.
    for (int y = 0; y < at.h; ++y)
        std::memcpy(pixels + ((static_cast<size_t>(at.y) + y) * w + at.x) * 4, box.get() + y * row, row);
    return true;
}

}  // namespace platform

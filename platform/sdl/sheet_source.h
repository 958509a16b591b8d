// A sheet's file and the decoder that walks down it. Only the frame
// preparer's worker decodes, so nothing here is locked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/mapped_memory.h"
#include "platform/sdl/png_rows.h"

namespace platform::sdl {

// A frame's rectangle in its sheet: left, top, width, height.
struct FrameRect {
    int x, y, w, h;
};

struct SheetSource {
    MappedFile file;
    // Where the last decode stopped; none before the first and after the end.
    std::unique_ptr<PngRows> decoder;
    int width = 0, height = 0;
};

// Why a decode stopped without all its pixels.
enum class DecodeEnd { Done, Damaged, Stopped };

struct FrameRequest {
    FrameRect rect;
    unsigned char* pixels;  // rect.w * 4 * rect.h bytes, filled a row at a time (B, G, R, A)
};

// The pixels of several frames of one sheet in one pass down it. A decoder
// already past the highest frame's first row starts again from the top; one
// above it goes on from where it stopped. `frameDone(i)` is told as soon as
// frame i is whole. `stop` is asked between rows and ends the decode early
// (Stopped) when it says so; the decoder then stays where it got to, for the
// next pass. On Damaged, `problem` says why in a few words.
DecodeEnd DecodeFrames(SheetSource& source, const std::vector<FrameRequest>& frames, std::string* problem,
                       const std::function<bool()>& stop, const std::function<void(size_t)>& frameDone);

}  // namespace platform::sdl

// A sheet's file and the decoder that walks down it, shared by the drawing
// thread and the worker that prepares frames ahead of their first draw.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/sdl/png_rows.h"

namespace platform::sdl {

// A frame's rectangle in its sheet: left, top, width, height.
struct FrameRect {
    int x, y, w, h;
};

struct SheetSource {
    // Held by whoever decodes: one decoder, one position in the file.
    std::mutex lock;
    // Draws waiting for `lock`: the worker gives way to them between rows,
    // since a draw must not wait for a frame it did not ask for.
    std::atomic<int> drawsWaiting{0};
    MappedFile file;
    // Where the last decode stopped; none before the first and after the end.
    std::unique_ptr<PngRows> decoder;
    int width = 0, height = 0;
};

// Why a decode stopped without all its pixels.
enum class DecodeEnd { Done, Damaged, GaveWay };

struct FrameRequest {
    FrameRect rect;
    unsigned char* pixels;  // the caller's rect.w * 4 * rect.h bytes, filled a row at a time (B, G, R, A)
};

// The pixels of several frames of one sheet in one pass down it, with
// `source.lock` held. A decoder already past the highest frame's first row
// starts again from the top; one above it goes on from where it stopped.
// `frameDone(i)` is told as soon as frame i is whole. `giveWay`, when given,
// is asked between rows and ends the decode early (GaveWay) when it says
// so; the decoder then stays where it got to, for whoever decodes next. On
// Damaged, `problem` says why in a few words.
DecodeEnd DecodeFrames(SheetSource& source, const std::vector<FrameRequest>& frames, std::string* problem,
                       const std::function<bool()>& giveWay = nullptr,
                       const std::function<void(size_t)>& frameDone = nullptr);

// Rows of a frame handed on as they are decoded: `rows` of the frame (y from
// the frame's top) start at `data`, `pitch` bytes apart.
using SendRows = std::function<void(const FrameRect& rows, const unsigned char* data, size_t pitch)>;

// One frame for a draw, with `source.lock` held: its rows go to `send` a
// band at a time, never as a buffer of the whole frame. Done or Damaged.
DecodeEnd DecodeFrameInBands(SheetSource& source, const FrameRect& frame, std::string* problem,
                             const SendRows& send);

}  // namespace platform::sdl

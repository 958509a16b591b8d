#include "platform/sdl/sheet_source.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

// A decoder already past row `top`, or whose rows were decoded only short of
// column `right`, starts again from the top of the sheet.
bool ReadyFor(SheetSource& source, int top, int right) {
    if (source.decoder != nullptr && (source.decoder->rowsDone() > top || source.decoder->wholeColumns() < right))
        source.decoder.reset();
    if (source.decoder != nullptr) return true;
    source.decoder = std::make_unique<PngRows>();
    return source.decoder->Begin(source.file.data(), source.file.size()) &&
           source.decoder->width() == source.width && source.decoder->height() == source.height;
}

DecodeEnd Damaged(SheetSource& source, std::string* problem) {
    *problem = source.decoder != nullptr ? source.decoder->problem() : "";
    if (problem->empty()) *problem = "damaged";
    source.decoder.reset();
    return DecodeEnd::Damaged;
}

}  // namespace

DecodeEnd DecodeFrames(SheetSource& source, const std::vector<FrameRequest>& frames, std::string* problem,
                       const std::function<bool()>& stop, const std::function<void(size_t)>& frameDone) {
    if (frames.empty()) return DecodeEnd::Done;
    int top = source.height, bottom = 0, right = 0;
    for (const FrameRequest& f : frames) {
        top = std::min(top, f.rect.y);
        bottom = std::max(bottom, f.rect.y + f.rect.h);
        right = std::max(right, f.rect.x + f.rect.w);
    }
    if (!ReadyFor(source, top, right)) return Damaged(source, problem);
    const size_t sheetStride = static_cast<size_t>(source.width) * 4;
    auto copyRow = [&](const FrameRequest& f, int y, const unsigned char* row) {
        const size_t frameStride = static_cast<size_t>(f.rect.w) * 4;
        std::memcpy(f.pixels + (y - f.rect.y) * frameStride, row + f.rect.x * 4, frameStride);
    };
    std::vector<unsigned char> row(sheetStride);
    if (source.decoder->interlaced()) {
        // Every pass of an interlaced picture touches every row: the whole
        // picture is needed at once, and the decoder is done with it.
        row.resize(sheetStride * source.height);
        const bool whole = source.decoder->DecodeAll(row.data());
        if (!whole) return Damaged(source, problem);
        source.decoder.reset();
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            for (int y = r.y; y < r.y + r.h; ++y) copyRow(frames[i], y, row.data() + y * sheetStride);
            frameDone(i);
        }
        return DecodeEnd::Done;
    }
    while (source.decoder->rowsDone() < bottom) {
        if (stop()) return DecodeEnd::Stopped;
        const int y = source.decoder->rowsDone();
        // Rows are decoded only as far right as the frames reach, and kept
        // only from the leftmost frame that holds this row.
        int left = right;
        for (const FrameRequest& f : frames)
            if (y >= f.rect.y && y < f.rect.y + f.rect.h) left = std::min(left, f.rect.x);
        if (!source.decoder->NextRow(row.data(), left, right)) return Damaged(source, problem);
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            if (y < r.y || y >= r.y + r.h) continue;
            copyRow(frames[i], y, row.data());
            if (y == r.y + r.h - 1) frameDone(i);
        }
    }
    if (source.decoder->rowsDone() == source.height) source.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    source.file.Evict();
    return DecodeEnd::Done;
}

}  // namespace platform::sdl

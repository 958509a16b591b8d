#include "platform/sdl/sheet_source.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

// Rows reach a draw's texture a band at a time through this much memory,
// which stays in the cache: a buffer for the whole frame would be a megabyte
// of fresh pages for the kernel to fault in and clear on every first draw,
// most of what the first frame of a scene costs.
constexpr size_t kBandBytes = 64 * 1024;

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

DecodeEnd Finished(SheetSource& source) {
    if (source.decoder->rowsDone() == source.height) source.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    source.file.Evict();
    return DecodeEnd::Done;
}

// Every pass of an interlaced picture touches every row: the whole picture
// is needed at once, and the decoder is done with whatever happens (a
// damaged one is then just "damaged").
bool DecodeWhole(SheetSource& source, std::vector<unsigned char>* all) {
    all->resize(static_cast<size_t>(source.width) * 4 * source.height);
    const bool ok = source.decoder->DecodeAll(all->data());
    source.decoder.reset();
    return ok;
}

}  // namespace

DecodeEnd DecodeFrames(SheetSource& source, const std::vector<FrameRequest>& frames, std::string* problem,
                       const std::function<bool()>& giveWay, const std::function<void(size_t)>& frameDone) {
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
    if (source.decoder->interlaced()) {
        std::vector<unsigned char> all;
        if (!DecodeWhole(source, &all)) return Damaged(source, problem);
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            for (int y = r.y; y < r.y + r.h; ++y) copyRow(frames[i], y, all.data() + y * sheetStride);
            if (frameDone) frameDone(i);
        }
        return DecodeEnd::Done;
    }
    std::vector<unsigned char> row(sheetStride);
    while (source.decoder->rowsDone() < bottom) {
        if (giveWay && giveWay()) return DecodeEnd::GaveWay;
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
            if (y == r.y + r.h - 1 && frameDone) frameDone(i);
        }
    }
    return Finished(source);
}

DecodeEnd DecodeFrameInBands(SheetSource& source, const FrameRect& r, std::string* problem, const SendRows& send) {
    const int right = r.x + r.w;
    if (!ReadyFor(source, r.y, right)) return Damaged(source, problem);
    const size_t sheetStride = static_cast<size_t>(source.width) * 4;
    if (source.decoder->interlaced()) {
        std::vector<unsigned char> all;
        if (!DecodeWhole(source, &all)) return Damaged(source, problem);
        send({0, 0, r.w, r.h}, all.data() + r.y * sheetStride + r.x * 4, sheetStride);
        return DecodeEnd::Done;
    }
    // Whole sheet rows are decoded into the band and the frame's columns sent
    // from there, so no row is copied twice.
    const int bandRows = std::clamp(static_cast<int>(kBandBytes / sheetStride), 1, r.h);
    std::vector<unsigned char> band(sheetStride * bandRows);
    int bandTop = r.y;  // sheet row held in the band's first row
    int held = 0;
    while (source.decoder->rowsDone() < r.y + r.h) {
        const int y = source.decoder->rowsDone();
        // Rows above the frame are decoded into the band's first row, no
        // further right than the frame reaches, and none of their pixels kept.
        unsigned char* row = band.data() + (y < r.y ? 0 : held * sheetStride);
        if (!source.decoder->NextRow(row, y < r.y ? right : r.x, right)) return Damaged(source, problem);
        if (y < r.y) continue;
        if (++held < bandRows && y + 1 < r.y + r.h) continue;
        send({0, bandTop - r.y, r.w, held}, band.data() + r.x * 4, sheetStride);
        bandTop += held;
        held = 0;
    }
    return Finished(source);
}

}  // namespace platform::sdl

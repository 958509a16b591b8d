#include "platform/sdl/sheet_source.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

bool StartDecoder(SheetSource& source) {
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
                       const std::function<bool()>& giveWay, const std::function<void(size_t)>& frameDone) {
    if (frames.empty()) return DecodeEnd::Done;
    int top = source.height, bottom = 0;
    for (const FrameRequest& f : frames) {
        top = std::min(top, f.rect.y);
        bottom = std::max(bottom, f.rect.y + f.rect.h);
        f.pixels->resize(static_cast<size_t>(f.rect.w) * 4 * f.rect.h);
    }
    if (source.decoder != nullptr && source.decoder->rowsDone() > top) source.decoder.reset();
    if (source.decoder == nullptr && !StartDecoder(source)) return Damaged(source, problem);
    const size_t sheetStride = static_cast<size_t>(source.width) * 4;
    auto copyRow = [&](const FrameRequest& f, int y, const unsigned char* row) {
        const size_t frameStride = static_cast<size_t>(f.rect.w) * 4;
        std::memcpy(f.pixels->data() + (y - f.rect.y) * frameStride, row + f.rect.x * 4, frameStride);
    };
    if (source.decoder->interlaced()) {
        // Every pass touches every row: the whole picture is needed at once.
        std::vector<unsigned char> all(sheetStride * source.height);
        if (!source.decoder->DecodeAll(all.data())) return Damaged(source, problem);
        source.decoder.reset();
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
        if (!source.decoder->NextRow(row.data())) return Damaged(source, problem);
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            if (y < r.y || y >= r.y + r.h) continue;
            copyRow(frames[i], y, row.data());
            if (y == r.y + r.h - 1 && frameDone) frameDone(i);
        }
    }
    if (source.decoder->rowsDone() == source.height) source.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    source.file.Evict();
    return DecodeEnd::Done;
}

}  // namespace platform::sdl

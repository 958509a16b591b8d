#include "platform/sdl/sheet_source.h"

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

DecodeEnd DecodeFrame(SheetSource& source, const FrameRect& r, std::vector<unsigned char>* out,
                      std::string* problem, const std::function<bool()>& giveWay) {
    if (source.decoder != nullptr && source.decoder->rowsDone() > r.y) source.decoder.reset();
    if (source.decoder == nullptr && !StartDecoder(source)) return Damaged(source, problem);
    const size_t frameStride = static_cast<size_t>(r.w) * 4;
    out->resize(frameStride * r.h);
    const size_t sheetStride = static_cast<size_t>(source.width) * 4;
    if (source.decoder->interlaced()) {
        // Every pass touches every row: the whole picture is needed at once.
        std::vector<unsigned char> all(sheetStride * source.height);
        if (!source.decoder->DecodeAll(all.data())) return Damaged(source, problem);
        source.decoder.reset();
        for (int y = 0; y < r.h; ++y)
            std::memcpy(out->data() + y * frameStride, all.data() + (r.y + y) * sheetStride + r.x * 4,
                        frameStride);
        return DecodeEnd::Done;
    }
    std::vector<unsigned char> row(sheetStride);
    while (source.decoder->rowsDone() < r.y + r.h) {
        if (giveWay && giveWay()) return DecodeEnd::GaveWay;
        const int y = source.decoder->rowsDone();
        if (!source.decoder->NextRow(row.data())) return Damaged(source, problem);
        if (y >= r.y) std::memcpy(out->data() + (y - r.y) * frameStride, row.data() + r.x * 4, frameStride);
    }
    if (source.decoder->rowsDone() == source.height) source.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    source.file.Evict();
    return DecodeEnd::Done;
}

}  // namespace platform::sdl

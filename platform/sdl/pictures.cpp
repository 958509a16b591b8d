// Pictures: a table of sheets (one PNG file each) and a table of handles (a
// sheet, the rectangle of it that the handle draws, and that rectangle's own
// texture).
//
// The game loads every picture of a scene in its Initialize, among them seven
// character sheets of up to 2772x2400 (26 MB of pixels each), of which a
// scene shows a few frames. So a load reads only the file's header, and a
// frame is decoded on its first draw: the sheet's rows are decoded one at a
// time down to the frame's last row, the frame's own columns are kept, and
// once they are a texture they are freed. Each sheet keeps its decoder where
// it stopped, so the next frame further down goes on from there. Textures
// are bounded in total: past the budget, those not drawn for longest are
// dropped, and decoded again if they are drawn again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/mapped_memory.h"
#include "platform/sdl/png_rows.h"
#include "platform/sjis.h"

namespace platform {
namespace {

struct Sheet {
    bool used;
    std::string path;  // UTF-8, for the one line said about a bad file
    int users;  // handles that name this sheet
    int width, height;
    sdl::MappedFile file;
    // Where the last decode stopped; none before the first and after the end.
    std::unique_ptr<sdl::PngRows> decoder;
    bool failed;  // the data is damaged: frames not yet made are never drawn
};

struct Picture {
    int sheet;  // 1-based; 0 marks a free handle
    SDL_Rect source;
    SDL_Texture* texture;  // made on the first draw, dropped past the budget
    bool broken;           // its sheet is damaged, or the upload failed
    long lastDrawn;        // frame number of its last draw
};

constexpr int kMaxSheets = 512;
constexpr int kMaxPictures = 8192;
// The textures of a scene and the next one or two (a background is 1.2 MB,
// a character frame 0.95 MB); past it the least recently drawn go.
constexpr size_t kTextureBudget = size_t{24} << 20;

Sheet gSheets[kMaxSheets + 1];  // slot 0 unused
Picture gPictures[kMaxPictures + 1];
// Handles are handed out round the table, so a handle released by mistake
// and still in use does not at once name some other picture.
int gNextPicture = 1;
// Kept so that no load walks the whole table: untouched, its 320 KB cost
// nothing, and the first walk would fault in every page of it.
int gPicturesInUse = 0;
int gHighestPicture = 0;  // no handle above it has ever been in use
size_t gTextureBytes = 0;
// The files already reported as bad, so each is named once however often
// the game loads or draws it.
std::set<std::string> gReported;

void Report(const std::string& path, const std::string& problem) {
    if (gReported.insert(path).second) std::fprintf(stderr, "kelm: picture %s: %s\n", path.c_str(), problem.c_str());
}

size_t TextureBytes(const Picture& p) { return static_cast<size_t>(p.source.w) * p.source.h * 4; }

void DropTexture(Picture& picture) {
    if (picture.texture == nullptr) return;
    // Draws of it may be waiting in the frame's list.
    sdl::ForgetShownFrame();
    SDL_DestroyTexture(picture.texture);
    picture.texture = nullptr;
    gTextureBytes -= TextureBytes(picture);
}

// Drops the least recently drawn textures, never one drawn in this frame,
// until the total is within the budget.
void KeepWithinBudget() {
    const long now = sdl::FrameNumber();
    while (gTextureBytes > kTextureBudget) {
        Picture* oldest = nullptr;
        for (int h = 1; h <= gHighestPicture; ++h) {
            Picture& p = gPictures[h];
            if (p.texture != nullptr && p.lastDrawn < now &&
                (oldest == nullptr || p.lastDrawn < oldest->lastDrawn))
                oldest = &p;
        }
        if (oldest == nullptr) return;
        DropTexture(*oldest);
    }
}

bool StartDecoder(Sheet& sheet) {
    sheet.decoder = std::make_unique<sdl::PngRows>();
    return sheet.decoder->Begin(sheet.file.data(), sheet.file.size()) &&
           sheet.decoder->width() == sheet.width && sheet.decoder->height() == sheet.height;
}

// Rows reach the texture a band at a time through this much memory, which
// stays in the cache: a buffer for the whole frame would be a megabyte of
// fresh pages for the kernel to fault in and clear on every first draw, most
// of what the first frame of a scene costs.
constexpr size_t kBandBytes = 64 * 1024;

// Decodes the rectangle `r` of the sheet into the texture, which has its size.
bool DecodeFrame(Sheet& sheet, const SDL_Rect& r, SDL_Texture* texture) {
    // Rows are decoded only as far right as the frame reaches: a decoder
    // already past the frame's first row, or whose rows stop short of the
    // frame's right edge, starts again from the top.
    const int right = r.x + r.w;
    if (sheet.decoder != nullptr && (sheet.decoder->rowsDone() > r.y || sheet.decoder->wholeColumns() < right))
        sheet.decoder.reset();
    if (sheet.decoder == nullptr && !StartDecoder(sheet)) return false;
    const size_t sheetStride = static_cast<size_t>(sheet.width) * 4;
    const int pitch = static_cast<int>(sheetStride);
    if (sheet.decoder->interlaced()) {
        // Every pass touches every row: the whole picture is needed at once.
        std::vector<unsigned char> all(sheetStride * sheet.height);
        bool ok = sheet.decoder->DecodeAll(all.data());
        sheet.decoder.reset();
        if (!ok) return false;
        SDL_UpdateTexture(texture, nullptr, all.data() + r.y * sheetStride + r.x * 4, pitch);
        return true;
    }
    // Whole sheet rows are decoded into the band and the frame's columns sent
    // from there, so no row is copied twice.
    const int bandRows = std::clamp(static_cast<int>(kBandBytes / sheetStride), 1, r.h);
    std::vector<unsigned char> band(sheetStride * bandRows);
    int bandTop = r.y;  // sheet row held in the band's first row
    int held = 0;
    while (sheet.decoder->rowsDone() < r.y + r.h) {
        const int y = sheet.decoder->rowsDone();
        // Rows above the frame are decoded and none of their pixels kept.
        unsigned char* row = band.data() + (y < r.y ? 0 : held * sheetStride);
        if (!sheet.decoder->NextRow(row, y < r.y ? right : r.x, right)) return false;
        if (y < r.y) continue;
        if (++held < bandRows && y + 1 < r.y + r.h) continue;
        const SDL_Rect rows{0, bandTop - r.y, r.w, held};
        SDL_UpdateTexture(texture, &rows, band.data() + r.x * 4, pitch);
        bandTop += held;
        held = 0;
    }
    if (sheet.decoder->rowsDone() == sheet.height) sheet.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    sheet.file.Evict();
    return true;
}

SDL_Texture* MakeTexture(Picture& picture) {
    Sheet& sheet = gSheets[picture.sheet];
    if (sheet.failed) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(sdl::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.source.w,
                                             picture.source.h);
    if (texture == nullptr) {
        std::fprintf(stderr, "kelm: picture texture failed: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (!DecodeFrame(sheet, picture.source, texture)) {
        SDL_DestroyTexture(texture);
        const std::string why = sheet.decoder ? sheet.decoder->problem() : "";
        Report(sheet.path, why.empty() ? "damaged" : why);
        sheet.failed = true;
        sheet.decoder.reset();
        return nullptr;
    }
    return texture;
}

int NewSheet(const char* sjisPath) {
    if (sdl::Renderer() == nullptr || sjisPath == nullptr) return 0;
    int s = 1;
    while (s <= kMaxSheets && gSheets[s].used) ++s;
    if (s > kMaxSheets) return 0;
    Sheet& sheet = gSheets[s];
    // Only the header is read: a file that is no PNG fails its load at once.
    // The decoder stays at the first row for the first draw.
    std::string path = PathFromSjis(sjisPath);
    std::string problem;
    sheet.decoder = std::make_unique<sdl::PngRows>();
    bool ok = sheet.file.Open(path, &problem);
    if (!ok) {
        if (!problem.empty()) Report(path, problem);
    } else if (!sheet.decoder->Begin(sheet.file.data(), sheet.file.size())) {
        Report(path, sheet.decoder->problem());
        ok = false;
    }
    if (!ok) {
        sheet.decoder.reset();
        sheet.file.Close();
        return 0;
    }
    sheet.used = true;
    sheet.path = std::move(path);
    sheet.users = 0;
    sheet.failed = false;
    sheet.width = sheet.decoder->width();
    sheet.height = sheet.decoder->height();
    return s;
}

void FreeSheet(int s) {
    Sheet& sheet = gSheets[s];
    sheet.decoder.reset();
    sheet.file.Close();
    sheet.used = false;
}

int CountFreePictures() { return kMaxPictures - gPicturesInUse; }

int NewPicture(int sheet, SDL_Rect source) {
    for (int tries = 0; tries < kMaxPictures; ++tries) {
        int h = gNextPicture;
        gNextPicture = gNextPicture % kMaxPictures + 1;
        if (gPictures[h].sheet != 0) continue;
        gPictures[h] = Picture{sheet, source, nullptr, false, 0};
        ++gSheets[sheet].users;
        ++gPicturesInUse;
        gHighestPicture = std::max(gHighestPicture, h);
        return h;
    }
    return -1;
}

}  // namespace

int LoadPicture(const char* sjisPath) {
    if (CountFreePictures() < 1) return -1;
    int s = NewSheet(sjisPath);
    if (s == 0) return -1;
    return NewPicture(s, SDL_Rect{0, 0, gSheets[s].width, gSheets[s].height});
}

int LoadDividedPicture(const char* sjisPath, int count, int perRow, int rows, int frameW,
                       int frameH, int* out) {
    if (out == nullptr || count < 1) return -1;
    for (int k = 0; k < count; ++k) out[k] = -1;
    if (perRow < 1 || rows < 1 || frameW < 1 || frameH < 1 || count > perRow * rows) return -1;
    if (CountFreePictures() < count) return -1;
    int s = NewSheet(sjisPath);
    if (s == 0) return -1;
    // A grid that reaches past the picture's edge is a mistake in the caller's
    // numbers, not something to draw half of.
    if (perRow * frameW > gSheets[s].width || rows * frameH > gSheets[s].height) {
        FreeSheet(s);
        return -1;
    }
    for (int k = 0; k < count; ++k) {
        SDL_Rect cell{(k % perRow) * frameW, (k / perRow) * frameH, frameW, frameH};
        out[k] = NewPicture(s, cell);
    }
    return 0;
}

void ReleasePicture(int handle) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return;
    Picture& picture = gPictures[handle];
    int s = picture.sheet;
    DropTexture(picture);
    picture = Picture{};
    --gPicturesInUse;
    if (--gSheets[s].users == 0) FreeSheet(s);
}

namespace sdl {

bool PictureForDraw(int handle, PictureView* view) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return false;
    Picture& picture = gPictures[handle];
    if (picture.texture == nullptr && !picture.broken) {
        picture.texture = MakeTexture(picture);
        picture.broken = picture.texture == nullptr;
        if (picture.texture != nullptr) {
            picture.lastDrawn = FrameNumber();
            gTextureBytes += TextureBytes(picture);
            KeepWithinBudget();
        }
    }
    if (picture.texture == nullptr) return false;
    picture.lastDrawn = FrameNumber();
    *view = PictureView{picture.texture, SDL_Rect{0, 0, picture.source.w, picture.source.h}};
    return true;
}

void PicturesStart() {}

void PicturesShutdown() {
    for (int h = 1; h <= gHighestPicture; ++h) {
        if (gPictures[h].texture != nullptr) SDL_DestroyTexture(gPictures[h].texture);
        gPictures[h] = Picture{};
    }
    gPicturesInUse = 0;
    gHighestPicture = 0;
    for (int s = 1; s <= kMaxSheets; ++s) {
        if (gSheets[s].used) FreeSheet(s);
    }
    gNextPicture = 1;
    gTextureBytes = 0;
}

}  // namespace sdl
}  // namespace platform

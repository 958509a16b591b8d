// Pictures: a table of sheets (one PNG file each) and a table of handles (a
// sheet, the rectangle of it that the handle draws, and that rectangle's own
// texture).
//
// The game loads every picture of a scene in its Initialize, among them seven
// character sheets of up to 2772x2400 (26 MB of pixels each), of which a
// scene shows a few frames. So a load reads only the file's header, and a
// frame is decoded when it is first needed: the sheet's rows are decoded one
// at a time down to the frame's last row, the frame's own columns are kept,
// and once they are a texture they are freed. Each sheet keeps its decoder
// where it stopped, so the next frame further down goes on from there.
// Textures are bounded in total: past the budget, those not drawn for
// longest are dropped, and decoded again if they are drawn again.
//
// Every frame is decoded by the frame preparer's worker. The game names the
// frames it will likely show next (PreparePicture), and they become textures
// between frames (AdoptPreparedFrame); a draw that finds its frame not yet
// decoded puts it first and waits for it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/os.h"
#include "platform/report_once.h"
#include "platform/sdl/display.h"
#include "platform/sdl/frame_preparer.h"
#include "platform/sdl/internal.h"
#include "platform/sjis.h"

namespace platform {
namespace {

struct Sheet {
    bool used;
    std::string path;  // UTF-8, for the one line said about a bad file
    int users;  // handles that name this sheet
    int width, height;
    // Shared with the frames being prepared from it, which may outlive it.
    std::shared_ptr<sdl::SheetSource> source;
    bool failed;  // the data is damaged: frames not yet made are never drawn
};

struct Picture {
    int sheet;  // 1-based; 0 marks a free handle
    SDL_Rect source;
    SDL_Texture* texture;  // made on the first draw, dropped past the budget
    bool broken;           // its sheet is damaged, or the upload failed
    long lastDrawn;        // frame number of its last draw
    // Its texture was made ahead of need and has not been drawn yet: to a
    // draw it counts as not yet made.
    bool notYetDrawn = false;
    std::shared_ptr<sdl::Preparation> preparation;  // asked for, not yet a texture
};

constexpr int kMaxSheets = 512;
constexpr int kMaxPictures = 8192;
// The textures of a scene and the next one or two (a background is 1.2 MB,
// a character frame 0.95 MB); past it the least recently drawn go.
constexpr size_t kTextureBudget = size_t{24} << 20;
// Pixels of frames asked for ahead and not yet textures: what the next line
// or two may show (a character frame is 0.95 MB). A request past it is
// dropped; the draw then asks for the frame itself and waits for it.
constexpr size_t kPreparedBudget = size_t{6} << 20;
// The heap's pages faulted in ahead of its top as pictures take memory: more
// than the frames a line entry asks for at once.
constexpr size_t kWarmAhead = size_t{4} << 20;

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
sdl::FramePreparer gPreparer;
std::vector<int> gPreparing;  // handles with a preparation
long gDecodedByDraws = 0;

// A bad file is named once however often the game loads or draws it.
void Report(const std::string& path, const std::string& problem) {
    SayOnce("picture", path, "kelm: picture %s: %s\n", path.c_str(), problem.c_str());
}

size_t TextureBytes(const Picture& p) { return static_cast<size_t>(p.source.w) * p.source.h * 4; }

void DropTexture(Picture& picture) {
    if (picture.texture == nullptr) return;
    // Draws of it may be waiting in the frame's list.
    sdl::ForgetShownFrame();
    SDL_DestroyTexture(picture.texture);
    picture.texture = nullptr;
    picture.notYetDrawn = false;
    gTextureBytes -= TextureBytes(picture);
}

// The picture's job, no longer the picture's.
std::shared_ptr<sdl::Preparation> DetachPreparation(int handle) {
    std::shared_ptr<sdl::Preparation> job = std::move(gPictures[handle].preparation);
    if (job != nullptr) gPreparing.erase(std::find(gPreparing.begin(), gPreparing.end(), handle));
    return job;
}

void ForgetPreparation(int handle) {
    if (const auto job = DetachPreparation(handle)) gPreparer.Withdraw(*job);
}

// Drops the least recently drawn textures, never one drawn since frame
// `keepFrom`, until the total is within the budget.
void KeepWithinBudget(long keepFrom) {
    while (gTextureBytes > kTextureBudget) {
        Picture* oldest = nullptr;
        for (int h = 1; h <= gHighestPicture; ++h) {
            Picture& p = gPictures[h];
            if (p.texture != nullptr && p.lastDrawn < keepFrom &&
                (oldest == nullptr || p.lastDrawn < oldest->lastDrawn))
                oldest = &p;
        }
        if (oldest == nullptr) return;
        DropTexture(*oldest);
    }
}

sdl::FrameRect FrameOf(const Picture& picture) {
    return {picture.source.x, picture.source.y, picture.source.w, picture.source.h};
}

SDL_Texture* NewTexture(const Picture& picture) {
    SDL_Texture* texture = SDL_CreateTexture(sdl::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.source.w,
                                             picture.source.h);
    if (texture == nullptr) {
        std::fprintf(stderr, "kelm: picture texture failed: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

SDL_Texture* TextureFromPixels(const Picture& picture, const sdl::PixelBuffer& pixels) {
    SDL_Texture* texture = NewTexture(picture);
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, pixels.data(), picture.source.w * 4);
    return texture;
}

// The frame for its first draw: taken from the worker, which puts it first
// if it has not decoded it yet. Damage is said here, by the draw, whatever
// the worker found earlier, so what is said depends only on what is drawn.
SDL_Texture* MakeTexture(int handle) {
    Picture& picture = gPictures[handle];
    Sheet& sheet = gSheets[picture.sheet];
    std::shared_ptr<sdl::Preparation> job = DetachPreparation(handle);
    sdl::PixelBuffer pixels;
    if (sheet.failed) {
        if (job != nullptr) gPreparer.Withdraw(*job);
        return nullptr;
    }
    if (job != nullptr && gPreparer.Poll(*job, &pixels) == sdl::FramePreparer::Outcome::Ready)
        return TextureFromPixels(picture, pixels);
    ++gDecodedByDraws;
    if (job == nullptr) job = std::make_shared<sdl::Preparation>(sheet.source, FrameOf(picture));
    std::string problem;
    if (gPreparer.Take(job, &pixels, &problem)) return TextureFromPixels(picture, pixels);
    // Without memory for the frame there is no damage to say.
    if (problem.empty()) return nullptr;
    Report(sheet.path, problem);
    sheet.failed = true;
    return nullptr;
}

void AddTexture(Picture& picture, SDL_Texture* texture, long keepFrom) {
    picture.texture = texture;
    picture.broken = texture == nullptr;
    if (texture == nullptr) return;
    picture.lastDrawn = sdl::FrameNumber();
    gTextureBytes += TextureBytes(picture);
    KeepWithinBudget(keepFrom);
    os::KeepLargePagesWarmAhead(kWarmAhead);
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
    auto source = std::make_shared<sdl::SheetSource>();
    source->decoder = std::make_unique<sdl::PngRows>();
    bool ok = source->file.Open(path, &problem);
    if (!ok) {
        if (!problem.empty()) Report(path, problem);
    } else if (!source->decoder->Begin(source->file.data(), source->file.size())) {
        Report(path, source->decoder->problem());
        ok = false;
    }
    if (!ok) return 0;
    source->width = source->decoder->width();
    source->height = source->decoder->height();
    sheet.used = true;
    sheet.path = std::move(path);
    sheet.users = 0;
    sheet.failed = false;
    sheet.width = source->width;
    sheet.height = source->height;
    sheet.source = std::move(source);
    return s;
}

void FreeSheet(int s) {
    Sheet& sheet = gSheets[s];
    // A frame of it still being prepared keeps the file open until the
    // worker lets go of it.
    sheet.source.reset();
    sheet.used = false;
}

int CountFreePictures() { return kMaxPictures - gPicturesInUse; }

int NewPicture(int sheet, SDL_Rect source) {
    for (int tries = 0; tries < kMaxPictures; ++tries) {
        int h = gNextPicture;
        gNextPicture = gNextPicture % kMaxPictures + 1;
        if (gPictures[h].sheet != 0) continue;
        gPictures[h] = Picture{sheet, source, nullptr, false, 0, false, nullptr};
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
        const Sheet& sheet = gSheets[s];
        Report(sheet.path, std::to_string(sheet.width) + "x" + std::to_string(sheet.height) +
                               " is smaller than its grid of " + std::to_string(perRow) + "x" +
                               std::to_string(rows) + " frames of " + std::to_string(frameW) + "x" +
                               std::to_string(frameH) + " (" + std::to_string(perRow * frameW) + "x" +
                               std::to_string(rows * frameH) + "); none of its frames is drawn");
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
    ForgetPreparation(handle);
    DropTexture(picture);
    picture = Picture{};
    --gPicturesInUse;
    if (--gSheets[s].users == 0) FreeSheet(s);
}

void PreparePicture(int handle) {
    // Without a worker the draw decodes the frame, as it does for any frame
    // not prepared in time.
    if (!sdl::kDecodeAhead) return;
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return;
    Picture& picture = gPictures[handle];
    const Sheet& sheet = gSheets[picture.sheet];
    // A texture already made counts as drawn now, so that the frames decoded
    // ahead of it do not push it out of the budget before its line comes.
    if (picture.texture != nullptr) {
        picture.lastDrawn = std::max(picture.lastDrawn, sdl::FrameNumber());
        return;
    }
    if (picture.broken || picture.preparation != nullptr || sheet.failed) return;
    if (sdl::PreparedBytes() + TextureBytes(picture) > kPreparedBudget) return;
    picture.preparation = std::make_shared<sdl::Preparation>(sheet.source, FrameOf(picture));
    gPreparing.push_back(handle);
    gPreparer.Queue(picture.preparation);
    os::KeepLargePagesWarmAhead(kWarmAhead);
}

namespace headless {
void WaitForPreparedPictures() { gPreparer.WaitUntilIdle(); }
size_t PreparedPictureBytes() { return sdl::PreparedBytes(); }
long FramesDecodedByDraws() { return gDecodedByDraws; }
}  // namespace headless

namespace sdl {

bool PictureForDraw(int handle, PictureView* view) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return false;
    Picture& picture = gPictures[handle];
    if (picture.notYetDrawn && gSheets[picture.sheet].failed) {
        DropTexture(picture);
        picture.broken = true;
    }
    picture.notYetDrawn = false;
    if (picture.texture == nullptr && !picture.broken) {
        const long now = FrameNumber();
        AddTexture(picture, MakeTexture(handle), now);
    }
    if (picture.texture == nullptr) return false;
    picture.lastDrawn = FrameNumber();
    *view = PictureView{picture.texture, SDL_Rect{0, 0, picture.source.w, picture.source.h}};
    return true;
}

// A frame the worker has finished becomes a texture, the nearest first and
// one a frame: making a texture clears and fills a megabyte, and a frame
// that made all those ready at once (the first of a scene may find half a
// dozen) would cost what preparing them saved. Meanwhile a draw takes its
// own the moment it needs it. Failed ones are left to their draw, which
// decodes them again and says what is wrong, as it would have without
// preparing. Done between frames, after one is shown; the textures that
// frame drew are kept: they are likely on screen still.
void AdoptPreparedFrame() {
    const long now = FrameNumber();
    // Walked by place, not copied: a settled frame leaves the list, and the
    // next one moves into its place.
    for (size_t i = 0; i < gPreparing.size();) {
        const int h = gPreparing[i];
        Picture& picture = gPictures[h];
        PixelBuffer pixels;
        const auto outcome = gPreparer.Poll(*picture.preparation, &pixels);
        if (outcome == FramePreparer::Outcome::Pending) {
            ++i;
            continue;
        }
        ForgetPreparation(h);
        if (outcome == FramePreparer::Outcome::Failed || gSheets[picture.sheet].failed) continue;
        SDL_Texture* texture = TextureFromPixels(picture, pixels);
        if (texture == nullptr) continue;  // the draw tries again
        AddTexture(picture, texture, now - 1);
        picture.notYetDrawn = true;
        return;
    }
}

void PicturesStart() {}

void PicturesShutdown() {
    gPreparer.Stop();
    gPreparing.clear();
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

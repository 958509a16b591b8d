// Pictures: a table of sheets (a PNG file, or a sprite sheet the game folder
// ships as its frames' files) and a table of handles (a sheet, the rectangle
// of it that the handle draws, and that rectangle's own texture).
//
// The game loads every picture of a scene in its Initialize, among them seven
// character sheets of up to 27 frames, of which a scene shows a few. So a
// load reads only a file's header, and a picture is decoded by libpng on the
// game's own thread, the same on every system, when it is first drawn; once
// it is a texture its pixels are freed. A character frame comes from its own
// files (platform/prepared_frames.h): the sheet's first frame, and the box in
// which the frame differs from it, about 2 ms of decoding together. A sheet
// put in the game folder whole is read down to the frame's last row instead.
// Textures are bounded in total: past the budget, those not drawn for
// longest are dropped, and decoded again if they are drawn again.
//
// The game names the pictures the coming lines may show (PreparePicture);
// between two frames, when the frame before decoded nothing itself, one of
// them is decoded, nearest first, so that the frame that shows it need not.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/headless.h"
#include "platform/mapped_file.h"
#include "platform/os.h"
#include "platform/png_read.h"
#include "platform/prepared_frames.h"
#include "platform/report_once.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sjis.h"

namespace platform {
namespace {

struct Sheet {
    bool used;
    // UTF-8. A whole sheet's file; for a prepared one the name the game
    // gives the sheet, from which its frames' files are named.
    std::string path;
    bool prepared;
    int users;  // handles that name this sheet
    int width, height;
    bool failed;  // its data (a prepared one's first frame) is damaged
};

struct Picture {
    int sheet;  // 1-based; 0 marks a free handle
    SDL_Rect source;  // in the sheet, for a whole one
    int frame;        // of a prepared sheet, else -1
    SDL_Texture* texture;  // made on the first draw, dropped past the budget
    bool broken;           // its data is damaged, or the upload failed
    long lastDrawn;        // frame number of its last draw
};

constexpr int kMaxSheets = 512;
constexpr int kMaxPictures = 8192;
// The textures of a scene and the next one or two (a background is 1.2 MB,
// a character frame 0.95 MB); past it the least recently drawn go.
constexpr size_t kTextureBudget = size_t{24} << 20;
// The heap's pages faulted in ahead of its top as pictures take memory: more
// than the frames a line entry decodes at once.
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
// Asked for ahead, nearest first; a request past the last is dropped.
constexpr size_t kMostComing = 16;
std::vector<int> gComing;
// The last frame in which a draw decoded its own picture.
long gDecodedInFrame = -1;
long gDecodedByDraws = 0;

// A bad file is named once however often the game loads or draws it.
void Report(const std::string& path, const std::string& problem) {
    SayOnce("picture", path, "kelm: picture %s: %s\n", path.c_str(), problem.c_str());
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

size_t TextureBytes(const Picture& p) { return static_cast<size_t>(p.source.w) * p.source.h * 4; }

void DropTexture(Picture& picture) {
    if (picture.texture == nullptr) return;
    // Draws of it may be waiting in the frame's list.
    sdl::ForgetShownFrame();
    SDL_DestroyTexture(picture.texture);
    picture.texture = nullptr;
    gTextureBytes -= TextureBytes(picture);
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

// A file's bytes and libpng's reader of them, header read.
struct OpenPng {
    MappedFile file;
    PngReader png;
};

// False with `problem` set (or left empty when the file reader has said
// what is wrong already).
bool Open(const std::string& path, OpenPng* open, std::string* problem) {
    if (!open->file.Open(path, problem)) return false;
    if (open->png.Begin(open->file.data(), open->file.size())) return true;
    *problem = open->png.problem();
    return false;
}

// What a picture's pixels are decoded into: w * 4 bytes a row, B, G, R, A.
std::unique_ptr<unsigned char[]> NewPixels(int w, int h) {
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[static_cast<size_t>(w) * h * 4]);
}

// A prepared sheet's frame: its first frame whole, then the frame's box
// over it. An empty problem: no memory, nothing damaged. `path` is the file
// the problem is in.
bool DecodePreparedFrame(const Sheet& sheet, const Picture& picture, unsigned char* pixels, std::string* path,
                         std::string* problem) {
    const int w = picture.source.w, h = picture.source.h;
    MappedFile file;
    *path = PreparedFramePath(sheet.path, 0);
    if (!file.Open(*path, problem) || !ReadFirstFrame(file.data(), file.size(), w, h, pixels, problem)) return false;
    if (picture.frame == 0) return true;
    *path = PreparedFramePath(sheet.path, picture.frame);
    return file.Open(*path, problem) && ReadFrameBox(file.data(), file.size(), w, h, pixels, problem);
}

bool DecodeFromSheet(const Sheet& sheet, const Picture& picture, unsigned char* pixels, std::string* problem) {
    OpenPng whole;
    if (!Open(sheet.path, &whole, problem)) return false;
    const SDL_Rect& r = picture.source;
    if (whole.png.Read({r.x, r.y, r.w, r.h}, pixels)) return true;
    *problem = whole.png.problem();
    return false;
}

SDL_Texture* TextureFromPixels(const Picture& picture, const unsigned char* pixels) {
    SDL_Texture* texture = SDL_CreateTexture(sdl::Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             picture.source.w, picture.source.h);
    if (texture == nullptr) {
        std::fprintf(stderr, "kelm: picture texture failed: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture, nullptr, pixels, picture.source.w * 4);
    return texture;
}

// The picture for its first draw. Damage is said here, by the draw, so what
// is said depends only on what is drawn; a damaged sheet (or a prepared
// sheet's first frame) draws none of the frames not yet made.
SDL_Texture* MakeTexture(Picture& picture) {
    Sheet& sheet = gSheets[picture.sheet];
    if (sheet.failed) return nullptr;
    std::unique_ptr<unsigned char[]> pixels = NewPixels(picture.source.w, picture.source.h);
    // Without memory for the picture there is no damage to say.
    if (pixels == nullptr) return nullptr;
    std::string path = sheet.path, problem;
    const bool decoded = picture.frame >= 0 ? DecodePreparedFrame(sheet, picture, pixels.get(), &path, &problem)
                                            : DecodeFromSheet(sheet, picture, pixels.get(), &problem);
    if (decoded) return TextureFromPixels(picture, pixels.get());
    if (problem.empty()) return nullptr;
    Report(path, problem);
    if (picture.frame <= 0 || path == PreparedFramePath(sheet.path, 0)) sheet.failed = true;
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

bool Waiting(int handle) {
    const Picture& p = gPictures[handle];
    return p.sheet != 0 && p.texture == nullptr && !p.broken && !gSheets[p.sheet].failed;
}

// One picture asked for ahead becomes a texture; false when none waits.
// What is wrong with its data is left for its draw to find and say, as if
// it had never been asked for.
bool DecodeOneComing() {
    while (!gComing.empty()) {
        const int h = gComing.front();
        gComing.erase(gComing.begin());
        if (!Waiting(h)) continue;
        Picture& picture = gPictures[h];
        std::unique_ptr<unsigned char[]> pixels = NewPixels(picture.source.w, picture.source.h);
        if (pixels == nullptr) return true;
        const Sheet& sheet = gSheets[picture.sheet];
        std::string path, problem;
        const bool decoded = picture.frame >= 0 ? DecodePreparedFrame(sheet, picture, pixels.get(), &path, &problem)
                                                : DecodeFromSheet(sheet, picture, pixels.get(), &problem);
        SDL_Texture* texture = decoded ? TextureFromPixels(picture, pixels.get()) : nullptr;
        // The textures the frame just shown drew stay: they are likely on
        // screen still.
        if (texture != nullptr) AddTexture(picture, texture, sdl::FrameNumber() - 1);
        return true;
    }
    return false;
}

int FreeSheetSlot() {
    if (sdl::Renderer() == nullptr) return 0;
    int s = 1;
    while (s <= kMaxSheets && gSheets[s].used) ++s;
    return s > kMaxSheets ? 0 : s;
}

int UseSheet(int s, std::string path, bool prepared, int width, int height) {
    gSheets[s] = Sheet{true, std::move(path), prepared, 0, width, height, false};
    return s;
}

// A whole PNG: only the header is read, so a file that is no PNG fails its
// load at once.
int NewSheet(const std::string& path) {
    const int s = FreeSheetSlot();
    if (s == 0) return 0;
    OpenPng header;
    std::string problem;
    if (!Open(path, &header, &problem)) {
        if (!problem.empty()) Report(path, problem);
        return 0;
    }
    return UseSheet(s, path, false, header.png.width(), header.png.height());
}

// A sheet the game folder ships as its frames: the first frame's header is
// read now, the boxes' when they are drawn.
int NewPreparedSheet(const std::string& sheetPath, int perRow, int rows, int frameW, int frameH) {
    const int s = FreeSheetSlot();
    if (s == 0) return 0;
    const std::string first = PreparedFramePath(sheetPath, 0);
    OpenPng header;
    std::string problem;
    if (!Open(first, &header, &problem)) {
        if (!problem.empty()) Report(first, problem);
        return 0;
    }
    if (header.png.width() != frameW || header.png.height() != frameH) {
        Report(first, Size(header.png.width(), header.png.height()) + ", not the frame's " + Size(frameW, frameH) +
                          "; none of " + sheetPath + "'s frames is drawn");
        return 0;
    }
    return UseSheet(s, sheetPath, true, perRow * frameW, rows * frameH);
}

void FreeSheet(int s) { gSheets[s] = Sheet{}; }

int CountFreePictures() { return kMaxPictures - gPicturesInUse; }

int NewPicture(int sheet, SDL_Rect source, int frame) {
    for (int tries = 0; tries < kMaxPictures; ++tries) {
        int h = gNextPicture;
        gNextPicture = gNextPicture % kMaxPictures + 1;
        if (gPictures[h].sheet != 0) continue;
        gPictures[h] = Picture{sheet, source, frame, nullptr, false, 0};
        ++gSheets[sheet].users;
        ++gPicturesInUse;
        gHighestPicture = std::max(gHighestPicture, h);
        return h;
    }
    return -1;
}

// Where the game's files are read from (an installed game's data folder,
// or the player's copy), as every open finds it.
bool IsFile(const std::string& path) {
    return os::LookAt(files::ForReading(path)).kind == os::FileKind::Regular;
}

}  // namespace

int LoadPicture(const char* sjisPath) {
    if (CountFreePictures() < 1 || sjisPath == nullptr) return -1;
    int s = NewSheet(PathFromSjis(sjisPath));
    if (s == 0) return -1;
    return NewPicture(s, SDL_Rect{0, 0, gSheets[s].width, gSheets[s].height}, -1);
}

int LoadDividedPicture(const char* sjisPath, int count, int perRow, int rows, int frameW,
                       int frameH, int* out) {
    if (out == nullptr || count < 1) return -1;
    for (int k = 0; k < count; ++k) out[k] = -1;
    if (perRow < 1 || rows < 1 || frameW < 1 || frameH < 1 || count > perRow * rows) return -1;
    if (CountFreePictures() < count || sjisPath == nullptr) return -1;
    // A sheet in the game folder is read whole, as an author may have put it
    // there; without it, its prepared frames.
    const std::string path = PathFromSjis(sjisPath);
    const bool prepared = !IsFile(path) && IsFile(PreparedFramePath(path, 0));
    int s = prepared ? NewPreparedSheet(path, perRow, rows, frameW, frameH) : NewSheet(path);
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
        if (prepared) {
            out[k] = NewPicture(s, SDL_Rect{0, 0, frameW, frameH}, k);
        } else {
            out[k] = NewPicture(s, SDL_Rect{(k % perRow) * frameW, (k / perRow) * frameH, frameW, frameH}, -1);
        }
    }
    return 0;
}

void PreparePicture(int handle) {
    if (handle < 1 || handle > kMaxPictures) return;
    Picture& picture = gPictures[handle];
    // A texture already made counts as drawn now, so that the pictures made
    // ahead of it do not push it out of the budget before its line comes.
    if (picture.sheet != 0 && picture.texture != nullptr) {
        picture.lastDrawn = std::max(picture.lastDrawn, sdl::FrameNumber());
        return;
    }
    if (!Waiting(handle) || gComing.size() >= kMostComing) return;
    if (std::find(gComing.begin(), gComing.end(), handle) == gComing.end()) gComing.push_back(handle);
}

namespace headless {
void DecodeComingPictures() {
    while (DecodeOneComing()) {}
}
int ComingPictureCount() {
    return static_cast<int>(std::count_if(gComing.begin(), gComing.end(), Waiting));
}
long FramesDecodedByDraws() { return gDecodedByDraws; }
}  // namespace headless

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

// Between frames: one picture asked for ahead, unless the frame just shown
// decoded its own (a line's first frame is the costly one already).
void DecodeComingPicture() {
    if (gDecodedInFrame == FrameNumber() - 1) return;
    DecodeOneComing();
}

bool PictureForDraw(int handle, PictureView* view) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return false;
    Picture& picture = gPictures[handle];
    if (picture.texture == nullptr && !picture.broken) {
        ++gDecodedByDraws;
        gDecodedInFrame = FrameNumber();
        AddTexture(picture, MakeTexture(picture), FrameNumber());
    }
    if (picture.texture == nullptr) return false;
    picture.lastDrawn = FrameNumber();
    *view = PictureView{picture.texture, SDL_Rect{0, 0, picture.source.w, picture.source.h}};
    return true;
}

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
    gComing.clear();
    gDecodedInFrame = -1;
}

}  // namespace sdl
}  // namespace platform

// Pictures: a table of sheets (one PNG file each, decoded into memory) and
// a table of handles (a sheet, the rectangle of it that the handle draws,
// and that rectangle's own texture).
//
// The game loads every picture of a scene in its Initialize, among them seven
// character sheets of up to 2772x2400, and the first frame must follow the
// click at once; decoding one such sheet takes longer than that frame may.
// So a load only reads the file and its header. A worker thread decodes the
// sheets in the order they were loaded, a band of rows at a time; a draw
// that needs rows the worker has not reached decodes just as far as its frame
// reaches. Each handle gets a texture of its own frame on its first draw, so
// a sheet of 27 frames costs nothing on the card for the frames never shown;
// once every frame of a sheet has its texture the decoded sheet is dropped.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/mapped_memory.h"
#include "platform/sdl/png_rows.h"

namespace platform {
namespace {

struct Sheet {
    bool used;
    int users;       // handles that name this sheet
    int untextured;  // of those, the ones still waiting for their texture
    int width, height;

    // Shared with the worker, under gLock. While `busy` one thread decodes
    // outside the lock, and only it touches the decoder and the rows from
    // `decodedRows` on; the rows above are final and may be read by anyone.
    sdl::MappedFile file;  // the PNG, until the decoding is done
    std::unique_ptr<sdl::PngRows> decoder;
    sdl::PixelBuffer pixels;  // ARGB8888, the whole picture
    int decodedRows;
    bool busy;
    bool failed;
};

struct Picture {
    int sheet;  // 1-based; 0 marks a free handle
    SDL_Rect source;
    SDL_Texture* texture;  // made on the first draw
    bool broken;           // its sheet failed to decode, or the upload failed
};

constexpr int kMaxSheets = 512;
constexpr int kMaxPictures = 8192;
// About a megabyte of pixels per band: a few milliseconds of decoding, so a
// draw that needs a sheet the worker holds never waits long.
constexpr int kBandBytes = 1 << 20;

Sheet gSheets[kMaxSheets + 1];  // slot 0 unused
Picture gPictures[kMaxPictures + 1];
// Handles are handed out round the table, so a handle released by mistake
// and still in use does not at once name some other picture.
int gNextPicture = 1;

std::mutex gLock;
std::condition_variable gWork;     // the worker: a sheet is waiting, or stop
std::condition_variable gChanged;  // a band finished, or a decode let go of a sheet
std::deque<int> gQueue;            // sheets still to decode, in load order
std::thread gWorker;
bool gStopping = false;

// Reads only the header: a file that is no PNG fails its load at once.
bool PngSize(const sdl::MappedFile& file, int* w, int* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    png_image_free(&image);
    return *w > 0 && *h > 0;
}

void Unqueue(int s) {
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (*it == s) {
            gQueue.erase(it);
            return;
        }
    }
}

// Decodes sheet s until `rows` rows are done, outside the lock (held on
// entry and on return). The caller has seen it neither busy nor failed.
void DecodeBand(int s, int rows, std::unique_lock<std::mutex>& lock) {
    Sheet& sheet = gSheets[s];
    sheet.busy = true;
    lock.unlock();
    bool ok = true;
    if (sheet.decoder == nullptr) {
        sheet.decoder = std::make_unique<sdl::PngRows>();
        ok = sheet.decoder->Begin(sheet.file.data(), sheet.file.size()) &&
             sheet.decoder->width() == sheet.width &&
             sheet.decoder->height() == sheet.height;
        if (ok) ok = sheet.pixels.Allocate(static_cast<size_t>(sheet.width) * sheet.height * 4);
    }
    if (ok) ok = sheet.decoder->DecodeTo(rows, sheet.pixels.data());
    int done = ok ? sheet.decoder->rowsDone() : sheet.decodedRows;
    lock.lock();
    sheet.busy = false;
    sheet.decodedRows = done;
    sheet.failed = !ok;
    if (!ok || done == sheet.height) {
        Unqueue(s);
        sheet.decoder.reset();
        sheet.file.Close();
    }
    gChanged.notify_all();
}

int FirstIdleQueued() {
    for (int s : gQueue) {
        if (!gSheets[s].busy) return s;
    }
    return 0;
}

void WorkerLoop() {
    std::unique_lock<std::mutex> lock(gLock);
    for (;;) {
        int s = 0;
        gWork.wait(lock, [&] { return gStopping || (s = FirstIdleQueued()) != 0; });
        if (gStopping) return;
        int bandRows = std::max(1, kBandBytes / (gSheets[s].width * 4));
        DecodeBand(s, gSheets[s].decodedRows + bandRows, lock);
    }
}

// The first `rows` rows of sheet s, decoded here or by the worker; nullptr
// when the sheet turned out to be damaged.
const unsigned char* WaitForRows(int s, int rows) {
    Sheet& sheet = gSheets[s];
    std::unique_lock<std::mutex> lock(gLock);
    while (!sheet.failed && sheet.decodedRows < rows) {
        if (sheet.busy) {
            gChanged.wait(lock);
        } else {
            DecodeBand(s, rows, lock);
            gWork.notify_one();  // the worker may take the rest of it
        }
    }
    return sheet.failed ? nullptr : sheet.pixels.data();
}

// Stops decoding sheet s and lets go of its file and pixels.
void DropSheetData(int s) {
    Sheet& sheet = gSheets[s];
    std::unique_lock<std::mutex> lock(gLock);
    // A band being decoded writes into the pixels: let it finish.
    gChanged.wait(lock, [&] { return !sheet.busy; });
    Unqueue(s);
    sheet.decoder.reset();
    sheet.file.Close();
    sheet.pixels.Free();
}

// One handle fewer waits for its texture (it got one, or never will).
void Textured(int s) {
    if (--gSheets[s].untextured == 0) DropSheetData(s);
}

SDL_Texture* MakeTexture(const Picture& picture) {
    const Sheet& sheet = gSheets[picture.sheet];
    const unsigned char* pixels = WaitForRows(picture.sheet, picture.source.y + picture.source.h);
    if (pixels == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(sdl::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.source.w,
                                             picture.source.h);
    if (texture == nullptr) {
        std::fprintf(stderr, "picture texture failed: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const int stride = sheet.width * 4;
    const unsigned char* corner =
        pixels + static_cast<size_t>(picture.source.y) * stride + picture.source.x * 4;
    SDL_UpdateTexture(texture, nullptr, corner, stride);
    return texture;
}

int NewSheet(const char* sjisPath) {
    if (sdl::Renderer() == nullptr || sjisPath == nullptr) return 0;
    int s = 1;
    while (s <= kMaxSheets && gSheets[s].used) ++s;
    if (s > kMaxSheets) return 0;
    // A free slot is in no queue, so nothing else looks at it yet.
    Sheet& sheet = gSheets[s];
    int w = 0, h = 0;
    if (!sheet.file.Open(sdl::PathFromSjis(sjisPath)) || !PngSize(sheet.file, &w, &h)) {
        sheet.file.Close();
        return 0;
    }
    std::lock_guard<std::mutex> guard(gLock);
    sheet.used = true;
    sheet.users = 0;
    sheet.untextured = 0;
    sheet.decodedRows = 0;
    sheet.failed = false;
    sheet.width = w;
    sheet.height = h;
    gQueue.push_back(s);
    gWork.notify_one();
    return s;
}

void FreeSheet(int s) {
    DropSheetData(s);
    gSheets[s].used = false;
}

int CountFreePictures() {
    int n = 0;
    for (int i = 1; i <= kMaxPictures; ++i) n += gPictures[i].sheet == 0;
    return n;
}

int NewPicture(int sheet, SDL_Rect source) {
    for (int tries = 0; tries < kMaxPictures; ++tries) {
        int h = gNextPicture;
        gNextPicture = gNextPicture % kMaxPictures + 1;
        if (gPictures[h].sheet != 0) continue;
        gPictures[h] = Picture{sheet, source, nullptr, false};
        ++gSheets[sheet].users;
        ++gSheets[sheet].untextured;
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
    picture.sheet = 0;
    if (picture.texture != nullptr) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    } else if (!picture.broken) {
        Textured(s);
    }
    if (--gSheets[s].users == 0) FreeSheet(s);
}

namespace sdl {

bool PictureForDraw(int handle, PictureView* view) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return false;
    Picture& picture = gPictures[handle];
    if (picture.texture == nullptr && !picture.broken) {
        picture.texture = MakeTexture(picture);
        picture.broken = picture.texture == nullptr;
        Textured(picture.sheet);
    }
    if (picture.texture == nullptr) return false;
    *view = PictureView{picture.texture, SDL_Rect{0, 0, picture.source.w, picture.source.h}};
    return true;
}

void PicturesStart() {
    gStopping = false;
    gWorker = std::thread(WorkerLoop);
}

void PicturesShutdown() {
    {
        std::lock_guard<std::mutex> guard(gLock);
        gStopping = true;
        gQueue.clear();
    }
    gWork.notify_all();
    if (gWorker.joinable()) gWorker.join();
    for (int h = 1; h <= kMaxPictures; ++h) {
        if (gPictures[h].texture != nullptr) SDL_DestroyTexture(gPictures[h].texture);
        gPictures[h] = Picture{};
    }
    for (int s = 1; s <= kMaxSheets; ++s) {
        if (gSheets[s].used) FreeSheet(s);
    }
    gNextPicture = 1;
}

}  // namespace sdl
}  // namespace platform

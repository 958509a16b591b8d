// Pictures: a table of sheets (one PNG file, one texture) and a table of
// handles (a sheet and the rectangle of it that the handle draws).
//
// The game loads every picture of a scene in its Initialize, among them seven
// character sheets of up to 2772x2400, and the first frame must follow the
// click at once. So a load only reads the file and its header; a worker thread
// decodes the sheets in the order they were loaded, and a sheet is uploaded to
// a texture on the first frame that draws it. A draw that needs a sheet the
// worker has not reached yet decodes it on the spot rather than wait.
#include <png.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

enum class SheetState { Free, Waiting, Decoding, Decoded, Ready, Failed };

struct Sheet {
    SheetState state;
    int users;  // handles that still draw from this sheet
    int width, height;
    std::vector<unsigned char> file;    // the PNG, until it is decoded
    std::vector<unsigned char> pixels;  // ARGB8888, until it is uploaded
    bool solid;
    SDL_Texture* texture;  // render thread only
    bool broken;           // render thread only: failed to decode or upload
    // Bumped whenever the slot is freed, so that a decode that finishes for
    // a sheet released meanwhile is thrown away.
    unsigned generation;
};

struct Picture {
    int sheet;  // 1-based; 0 marks a free handle
    SDL_Rect source;
};

constexpr int kMaxSheets = 512;
constexpr int kMaxPictures = 8192;
Sheet gSheets[kMaxSheets + 1];  // slot 0 unused
Picture gPictures[kMaxPictures + 1];
// Handles are handed out round the table, so a handle released by mistake
// still in use does not at once name some other picture.
int gNextPicture = 1;

// Guards the sheets' state, file and pixels against the worker.
std::mutex gLock;
std::condition_variable gWork;
std::condition_variable gDecoded;
std::deque<int> gQueue;
std::thread gWorker;
bool gStopping = false;

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// Reads only the header: a file that is no PNG fails its load at once.
bool PngSize(const std::vector<unsigned char>& file, int* w, int* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    png_image_free(&image);
    return *w > 0 && *h > 0;
}

// BGRA bytes are ARGB8888 words on the little-endian machines we run on.
bool DecodePng(const std::vector<unsigned char>& file, std::vector<unsigned char>* pixels,
               bool* solid) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    image.format = PNG_FORMAT_BGRA;
    pixels->resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&image);
        pixels->clear();
        return false;
    }
    *solid = true;
    for (size_t i = 3; i < pixels->size(); i += 4) {
        if ((*pixels)[i] != 255) {
            *solid = false;
            break;
        }
    }
    return true;
}

// Decodes sheet s outside the lock; the caller has taken it off the queue
// and marked it Decoding. Returns with the lock held again.
void DecodeTaken(int s, std::unique_lock<std::mutex>& lock) {
    Sheet& sheet = gSheets[s];
    unsigned generation = sheet.generation;
    std::vector<unsigned char> file = std::move(sheet.file);
    lock.unlock();
    std::vector<unsigned char> pixels;
    bool solid = false;
    bool ok = DecodePng(file, &pixels, &solid);
    lock.lock();
    if (sheet.generation == generation) {
        sheet.pixels = std::move(pixels);
        sheet.solid = solid;
        sheet.state = ok ? SheetState::Decoded : SheetState::Failed;
    }
    gDecoded.notify_all();
}

void WorkerLoop() {
    std::unique_lock<std::mutex> lock(gLock);
    for (;;) {
        gWork.wait(lock, [] { return gStopping || !gQueue.empty(); });
        if (gStopping) return;
        int s = gQueue.front();
        gQueue.pop_front();
        gSheets[s].state = SheetState::Decoding;
        DecodeTaken(s, lock);
    }
}

void Unqueue(int s) {
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
        if (*it == s) {
            gQueue.erase(it);
            return;
        }
    }
}

// Makes sheet s drawable: decoded (here, or by the worker) and uploaded.
// The texture and the broken mark are the render thread's own, so the
// common case of a sheet already on the card takes no lock.
bool Resolve(int s) {
    Sheet& sheet = gSheets[s];
    if (sheet.texture != nullptr) return true;
    if (sheet.broken) return false;
    std::vector<unsigned char> pixels;
    {
        std::unique_lock<std::mutex> lock(gLock);
        if (sheet.state == SheetState::Waiting) {
            Unqueue(s);
            sheet.state = SheetState::Decoding;
            DecodeTaken(s, lock);
        }
        gDecoded.wait(lock, [&] { return sheet.state != SheetState::Decoding; });
        if (sheet.state == SheetState::Decoded) {
            pixels = std::move(sheet.pixels);
            sheet.state = SheetState::Ready;
        }
    }
    SDL_Texture* texture = nullptr;
    if (!pixels.empty()) {
        texture = SDL_CreateTexture(sdl::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, sheet.width, sheet.height);
        if (texture != nullptr &&
            SDL_UpdateTexture(texture, nullptr, pixels.data(), sheet.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (texture == nullptr) std::fprintf(stderr, "picture upload failed: %s\n", SDL_GetError());
    }
    if (texture == nullptr) {
        sheet.broken = true;
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    sheet.texture = texture;
    return true;
}

void FreeSheet(int s) {
    Sheet& sheet = gSheets[s];
    std::lock_guard<std::mutex> guard(gLock);
    Unqueue(s);
    if (sheet.texture != nullptr) SDL_DestroyTexture(sheet.texture);
    sheet.texture = nullptr;
    sheet.broken = false;
    sheet.file.clear();
    sheet.file.shrink_to_fit();
    sheet.pixels.clear();
    sheet.pixels.shrink_to_fit();
    sheet.users = 0;
    sheet.state = SheetState::Free;
    ++sheet.generation;
}

int NewSheet(const char* sjisPath) {
    if (sdl::Renderer() == nullptr || sjisPath == nullptr) return 0;
    int s = 1;
    while (s <= kMaxSheets && gSheets[s].state != SheetState::Free) ++s;
    if (s > kMaxSheets) return 0;
    std::vector<unsigned char> file;
    int w = 0, h = 0;
    if (!ReadWholeFile(sdl::PathFromSjis(sjisPath), &file) || !PngSize(file, &w, &h)) return 0;
    Sheet& sheet = gSheets[s];
    std::lock_guard<std::mutex> guard(gLock);
    sheet.width = w;
    sheet.height = h;
    sheet.file = std::move(file);
    sheet.solid = false;
    sheet.state = SheetState::Waiting;
    gQueue.push_back(s);
    gWork.notify_one();
    return s;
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
        gPictures[h] = Picture{sheet, source};
        ++gSheets[sheet].users;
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

void ReleasePicture(int picture) {
    if (picture < 1 || picture > kMaxPictures || gPictures[picture].sheet == 0) return;
    int s = gPictures[picture].sheet;
    gPictures[picture].sheet = 0;
    if (--gSheets[s].users == 0) FreeSheet(s);
}

namespace sdl {

bool PictureForDraw(int handle, PictureView* view) {
    if (handle < 1 || handle > kMaxPictures || gPictures[handle].sheet == 0) return false;
    const Picture& picture = gPictures[handle];
    if (!Resolve(picture.sheet)) return false;
    const Sheet& sheet = gSheets[picture.sheet];
    *view = PictureView{sheet.texture, picture.source, sheet.solid};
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
    for (int h = 1; h <= kMaxPictures; ++h) gPictures[h].sheet = 0;
    for (int s = 1; s <= kMaxSheets; ++s) {
        if (gSheets[s].state != SheetState::Free) FreeSheet(s);
    }
    gNextPicture = 1;
}

}  // namespace sdl
}  // namespace platform

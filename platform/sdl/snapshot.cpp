// The last frame as the player sees it, for the tests and the headless
// player: the back buffer with the debug text on top.
//
// The debug text is drawn onto the back buffer itself, once, by whichever
// comes first: a look at the pixels or the page flip. The frame loop clears
// the buffer before the next frame, so nothing of it lingers.
#include <png.h>

#include "platform/headless.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

bool gOverlayOnTop = false;
// A read of the whole buffer, kept until something draws: a test that looks
// at many pixels reads the buffer once.
bool gShotValid = false;
Uint32 gShot[sdl::kScreenW * sdl::kScreenH];

bool TakeShot() {
    SDL_Renderer* renderer = sdl::Renderer();
    if (renderer == nullptr || sdl::BackBuffer() == nullptr) return false;
    sdl::DrawOverlayOnTop();
    if (gShotValid) return true;
    // XRGB: what the game drew opaque may carry its picture's alpha into the
    // buffer, but the window never shows that alpha, so neither do we.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, gShot,
                             sdl::kScreenW * 4) != 0) {
        return false;
    }
    gShotValid = true;
    return true;
}

}  // namespace

namespace sdl {

void BackBufferChanged() {
    gShotValid = false;
    gOverlayOnTop = false;
}

void DrawOverlayOnTop() {
    if (gOverlayOnTop) return;
    BackBufferChanged();
    {
        PlainDrawing plain;
        DrawDebugOverlay();
    }
    gOverlayOnTop = true;
}

}  // namespace sdl

namespace headless {

long ReadPixel(int x, int y) {
    if (x < 0 || x >= sdl::kScreenW || y < 0 || y >= sdl::kScreenH || !TakeShot()) return -1;
    return static_cast<long>(gShot[y * sdl::kScreenW + x] & 0xFFFFFF);
}

bool SaveScreenshot(const char* utf8Path) {
    if (utf8Path == nullptr || !TakeShot()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = sdl::kScreenW;
    image.height = sdl::kScreenH;
    static unsigned char rgb[sdl::kScreenW * sdl::kScreenH * 3];
    for (int i = 0; i < sdl::kScreenW * sdl::kScreenH; ++i) {
        rgb[3 * i] = static_cast<unsigned char>(gShot[i] >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(gShot[i] >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(gShot[i]);
    }
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, utf8Path, 0, rgb, 0, nullptr) != 0;
}

}  // namespace headless
}  // namespace platform

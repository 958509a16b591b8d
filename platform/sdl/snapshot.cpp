// The frame as the player sees it: the back buffer with the debug text over
// it, composed in a texture of its own (the back buffer itself while there
// is no debug text). The flip shows that texture and the
// tests read it, so the back buffer only ever holds what the game drew, and
// the debug text is drawn once over each look however many looks there are.
#include "platform/headless.h"
#include "platform/png_write.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

SDL_Texture* gFrame = nullptr;
// The composed frame is current until something draws or the debug text
// grows (every DebugPrint adds an entry to the list the tests read).
bool gComposed = false;
size_t gComposedLines = 0;
// A read of the whole composed frame, so a test that looks at many pixels
// reads the texture once.
bool gShotValid = false;
Uint32 gShot[sdl::kScreenW * sdl::kScreenH];

bool TakeShot() {
    SDL_Texture* frame = sdl::ComposeFrame();
    if (frame == nullptr) return false;
    if (gShotValid) return true;
    SDL_Renderer* renderer = sdl::Renderer();
    SDL_SetRenderTarget(renderer, frame);
    // XRGB: what the game drew opaque may carry its picture's alpha into the
    // buffer, but the window never shows that alpha, so neither do we.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, gShot,
                                   sdl::kScreenW * 4) == 0;
    SDL_SetRenderTarget(renderer, sdl::BackBuffer());
    gShotValid = ok;
    return ok;
}

}  // namespace

namespace sdl {

void BackBufferChanged() {
    gComposed = false;
    gShotValid = false;
}

SDL_Texture* ComposeFrame() {
    SDL_Renderer* renderer = Renderer();
    SDL_Texture* back = BackBuffer();
    if (renderer == nullptr || back == nullptr) return nullptr;
    RunQueuedDraws();
    // With no debug text the composed frame would be a plain copy of the back
    // buffer, so the back buffer is shown as it is: that spares a 1.2 MB
    // texture, whose fresh pages cost the first frame dearly, and a copy of
    // every frame shown.
    if (DebugOverlayEmpty()) {
        if (gComposed) gShotValid = false;  // the shot may hold the old overlay
        gComposed = false;
        return back;
    }
    size_t lines = headless::DebugLines().size();
    if (gComposed && lines == gComposedLines) return gFrame;
    if (gFrame == nullptr) {
        gFrame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kScreenW, kScreenH);
        if (gFrame == nullptr) return nullptr;
        SDL_SetTextureBlendMode(gFrame, SDL_BLENDMODE_NONE);
        // Scaled into a window that is not 640x480, smoothed reads better
        // than doubled pixels.
        SDL_SetTextureScaleMode(gFrame, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer, gFrame);
    SDL_RenderCopy(renderer, back, nullptr, nullptr);
    {
        PlainDrawing plain;
        DrawDebugOverlay();
    }
    SDL_SetRenderTarget(renderer, back);
    gComposed = true;
    gComposedLines = lines;
    gShotValid = false;
    return gFrame;
}

void SnapshotShutdown() {
    if (gFrame != nullptr) SDL_DestroyTexture(gFrame);
    gFrame = nullptr;
    gComposed = false;
    gShotValid = false;
}

}  // namespace sdl

namespace headless {

long ReadPixel(int x, int y) {
    if (x < 0 || x >= sdl::kScreenW || y < 0 || y >= sdl::kScreenH || !TakeShot()) return -1;
    return static_cast<long>(gShot[y * sdl::kScreenW + x] & 0xFFFFFF);
}

bool SaveScreenshot(const char* utf8Path) {
    if (utf8Path == nullptr || !TakeShot()) return false;
    static unsigned char rgb[sdl::kScreenW * sdl::kScreenH * 3];
    for (int i = 0; i < sdl::kScreenW * sdl::kScreenH; ++i) {
        rgb[3 * i] = static_cast<unsigned char>(gShot[i] >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(gShot[i] >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(gShot[i]);
    }
    return WritePng(utf8Path, sdl::kScreenW, sdl::kScreenH, PngFormat::Rgb, rgb, PngColours::Srgb);
}

}  // namespace headless
}  // namespace platform

// The draws of a frame, kept until the frame is shown. The game draws the
// whole frame afresh every time, and most frames (a line typed out, a menu
// waiting for a click) are the one before them again: when a frame starts
// with a clear and its draws, with every argument, are the previous frame's,
// the back buffer already holds it and the window already shows it, so
// nothing is drawn, composed or presented. Textures change only by being
// made or destroyed, and a texture is destroyed only after the draws waiting
// on it have run and the shown frame is forgotten, so equal draws mean equal
// pixels.
#include <vector>

#include "platform/headless.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

std::vector<sdl::DrawOp> gPending;  // this frame's, in order
size_t gRun = 0;                    // of those, already drawn (a pixel read asked)
std::vector<sdl::DrawOp> gShown;    // the frame on screen, empty when not known
unsigned long gShownOverlay = 0;    // the debug text over it, by revision
unsigned long gShownSign = 0;       // and a long press's sign, likewise
long gFramesShown = 0;
long gFrameNumber = 0;

void Run(SDL_Renderer* renderer, const sdl::DrawOp& op) {
    const SDL_Rect dst{op.dx, op.dy, op.dw, op.dh};
    switch (op.kind) {
        case sdl::DrawOp::Clear:
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            break;
        case sdl::DrawOp::Fill:
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
            SDL_SetRenderDrawColor(renderer, op.r, op.g, op.b, op.a);
            SDL_RenderFillRect(renderer, &dst);
            break;
        case sdl::DrawOp::Copy: {
            const SDL_Rect src{op.sx, op.sy, op.sw, op.sh};
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureAlphaMod(op.texture, op.a);
            SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
            SDL_RenderCopy(renderer, op.texture, &src, &dst);
            break;
        }
    }
}

}  // namespace

namespace sdl {

void QueueDraw(const DrawOp& op) {
    BackBufferChanged();
    gPending.push_back(op);
}

bool RunQueuedDraws() {
    SDL_Renderer* renderer = Renderer();
    if (renderer == nullptr || gRun == gPending.size()) return false;
    for (; gRun < gPending.size(); ++gRun) Run(renderer, gPending[gRun]);
    BackBufferChanged();
    return true;
}

bool FrameRepeats() {
    return gRun == 0 && !gPending.empty() && gPending.front().kind == DrawOp::Clear &&
           gPending == gShown && DebugOverlayRevision() == gShownOverlay &&
           TouchSignRevision() == gShownSign;
}

long FrameNumber() { return gFrameNumber; }

void EndFrame(bool shown) {
    ++gFrameNumber;
    if (shown) {
        ++gFramesShown;
        gShownOverlay = DebugOverlayRevision();
        gShownSign = TouchSignRevision();
        gShown.swap(gPending);
    }
    gPending.clear();
    gRun = 0;
}

void ForgetShownFrame() {
    RunQueuedDraws();
    gShown.clear();
}

void ResetDrawList() {
    gPending.clear();
    gShown.clear();
    gRun = 0;
}

}  // namespace sdl

namespace headless {

long FramesShown() { return gFramesShown; }

}  // namespace headless
}  // namespace platform

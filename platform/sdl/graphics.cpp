// Drawing onto the back buffer: pictures, boxes, and the blend mode and
// brightness that the game sets around them.
#include <algorithm>

#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

// The state the game sets and is trusted to set back (opaque, full
// brightness) before anything else is drawn.
Blend gBlend = Blend::None;
int gOpacity = 255;
int gBright[3] = {255, 255, 255};

int Clamp255(int v) { return std::clamp(v, 0, 255); }

Uint8 Channel(Colour c, int shift) { return static_cast<Uint8>((c >> shift) & 0xFF); }

// An opaque copy replaces the pixels whatever their alpha. Under alpha
// blending the texture's own alpha would also thin out the picture, which is
// right only when it has none below 255; a picture with holes drawn opaque and
// translucent keeps its holes. The game never asks for that (it draws opaque
// pictures only with no blending or at opacity 255).
void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool transparent,
          Colour tint, bool useBrightness) {
    bool blended = transparent || (gBlend == Blend::Alpha && gOpacity < 255);
    sdl::DrawOp op{};
    op.kind = sdl::DrawOp::Copy;
    op.blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    op.a = gBlend == Blend::Alpha ? static_cast<Uint8>(gOpacity) : 255;
    Uint8 mod[3];
    for (int i = 0; i < 3; ++i) {
        int c = Channel(tint, 16 - 8 * i);
        mod[i] = static_cast<Uint8>(useBrightness ? c * gBright[i] / 255 : c);
    }
    op.r = mod[0];
    op.g = mod[1];
    op.b = mod[2];
    op.texture = texture;
    op.sx = src.x;
    op.sy = src.y;
    op.sw = src.w;
    op.sh = src.h;
    op.dx = dst.x;
    op.dy = dst.y;
    op.dw = dst.w;
    op.dh = dst.h;
    sdl::QueueDraw(op);
}

void Copy(const sdl::PictureView& view, const SDL_Rect& dst, bool transparent) {
    Copy(view.texture, view.source, dst, transparent, 0xFFFFFF, true);
}

// Opacity 255 is drawn unblended: the blend arithmetic may round a channel
// by one even when nothing shows through.
void FillBox(int x1, int y1, int x2, int y2, Colour colour) {
    if (x2 <= x1 || y2 <= y1) return;
    bool blended = gBlend == Blend::Alpha && gOpacity < 255;
    sdl::DrawOp op{};
    op.kind = sdl::DrawOp::Fill;
    op.blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    op.r = Channel(colour, 16);
    op.g = Channel(colour, 8);
    op.b = Channel(colour, 0);
    op.a = blended ? static_cast<Uint8>(gOpacity) : 255;
    op.dx = x1;
    op.dy = y1;
    op.dw = x2 - x1;
    op.dh = y2 - y1;
    sdl::QueueDraw(op);
}

}  // namespace

void DrawPicture(int x, int y, int picture, bool transparent) {
    sdl::PictureView view;
    if (sdl::Renderer() == nullptr || !sdl::PictureForDraw(picture, &view)) return;
    Copy(view, SDL_Rect{x, y, view.source.w, view.source.h}, transparent);
}

void DrawPictureScaled(int x1, int y1, int x2, int y2, int picture, bool transparent) {
    sdl::PictureView view;
    if (x2 <= x1 || y2 <= y1) return;
    if (sdl::Renderer() == nullptr || !sdl::PictureForDraw(picture, &view)) return;
    Copy(view, SDL_Rect{x1, y1, x2 - x1, y2 - y1}, transparent);
}

Colour MakeColour(int r, int g, int b) {
    return (static_cast<Colour>(Clamp255(r)) << 16) | (static_cast<Colour>(Clamp255(g)) << 8) |
           static_cast<Colour>(Clamp255(b));
}

void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    if (sdl::Renderer() == nullptr || x2 <= x1 || y2 <= y1) return;
    if (filled) {
        FillBox(x1, y1, x2, y2, colour);
        return;
    }
    // Four strips that never overlap, so a translucent outline is blended
    // once at the corners too.
    FillBox(x1, y1, x2, y1 + 1, colour);
    FillBox(x1, y2 - 1, x2, y2, colour);
    FillBox(x1, y1 + 1, x1 + 1, y2 - 1, colour);
    FillBox(x2 - 1, y1 + 1, x2, y2 - 1, colour);
}

void SetBlendMode(Blend mode, int opacity) {
    if (sdl::Renderer() == nullptr) return;
    gBlend = mode;
    gOpacity = mode == Blend::Alpha ? Clamp255(opacity) : 255;
}

void SetBrightness(int r, int g, int b) {
    if (sdl::Renderer() == nullptr) return;
    gBright[0] = Clamp255(r);
    gBright[1] = Clamp255(g);
    gBright[2] = Clamp255(b);
}

namespace sdl {

void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest, Colour tint,
                 bool useBrightness) {
    if (texture != nullptr) Copy(texture, source, dest, true, tint, useBrightness);
}

PlainDrawing::PlainDrawing()
    : blend_(static_cast<int>(gBlend)), opacity_(gOpacity), r_(gBright[0]), g_(gBright[1]),
      b_(gBright[2]) {
    ResetDrawState();
}

PlainDrawing::~PlainDrawing() {
    gBlend = static_cast<Blend>(blend_);
    gOpacity = opacity_;
    gBright[0] = r_;
    gBright[1] = g_;
    gBright[2] = b_;
}

void ResetDrawState() {
    gBlend = Blend::None;
    gOpacity = 255;
    gBright[0] = gBright[1] = gBright[2] = 255;
}

}  // namespace sdl
}  // namespace platform

// The sign that a long press registered: a ring around the finger, drawn into
// the window over the picture, so that a player whose finger hides the spot
// still sees it round the fingertip. It is the platform's, not the game's: the
// back buffer, the shots and the recorded plays never hold it.
#include <cmath>

#include "platform/sdl/display.h"
#include "platform/sdl/letterbox.h"

namespace platform::sdl {
namespace {

constexpr int kSegments = 40;
// In drawing-area pixels: wider than a fingertip on a phone's picture.
constexpr float kOuterRadius = 34.0f;
constexpr float kWidth = 5.0f;

// A ring as a strip of triangles between two circles.
void DrawRing(SDL_Renderer* renderer, float cx, float cy, float inner, float outer, SDL_Color colour) {
    SDL_Vertex vertices[2 * (kSegments + 1)];
    int indices[6 * kSegments];
    const float turn = 6.2831853f / kSegments;
    for (int i = 0; i <= kSegments; ++i) {
        const float c = std::cos(turn * i), s = std::sin(turn * i);
        vertices[2 * i] = SDL_Vertex{{cx + inner * c, cy + inner * s}, colour, {0, 0}};
        vertices[2 * i + 1] = SDL_Vertex{{cx + outer * c, cy + outer * s}, colour, {0, 0}};
    }
    for (int i = 0; i < kSegments; ++i) {
        const int a = 2 * i;
        const int quad[6] = {a, a + 1, a + 2, a + 1, a + 3, a + 2};
        for (int k = 0; k < 6; ++k) indices[6 * i + k] = quad[k];
    }
    SDL_RenderGeometry(renderer, nullptr, vertices, 2 * (kSegments + 1), indices, 6 * kSegments);
}

}  // namespace

void DrawTouchSign(SDL_Renderer* renderer, const Letterbox& box) {
    int x = 0, y = 0;
    if (!TouchSign(&x, &y)) return;
    const float scale = static_cast<float>(box.scale);
    const float cx = static_cast<float>(box.left) + (x + 0.5f) * scale;
    const float cy = static_cast<float>(box.top) + (y + 0.5f) * scale;
    const float outer = kOuterRadius * scale, width = kWidth * scale;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Light over a dark edge, so it shows on any picture.
    DrawRing(renderer, cx, cy, outer - width, outer, SDL_Color{255, 255, 255, 230});
    DrawRing(renderer, cx, cy, outer - 2 * width, outer - width, SDL_Color{0, 0, 0, 120});
}

}  // namespace platform::sdl

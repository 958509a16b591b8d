// Helpers the background and title pictures share: light, haze and sky.
#pragma once

#include <cstdint>

#include "tools/resgen/canvas.h"
#include "tools/resgen/shapes.h"

namespace resgen {

// Darkens the corners, as a lens would; strength 0..1.
void Vignette(Canvas& c, float strength);

// Adds light around a point, fading out over `radius`.
void Glow(Canvas& c, float cx, float cy, float radius, Rgba colour, float intensity);

// A vertical gradient through colour stops at the given y positions.
struct SkyStop {
    float y;
    Rgba colour;
};
void SkyGradient(Canvas& c, int y0, int y1, const SkyStop* stops, int count);

// Soft cumulus made of noise between rows y0 and y1; `cover` 0..1 is how
// much of the sky they take.
void Clouds(Canvas& c, int y0, int y1, float cover, Rgba lit, Rgba shadow, uint32_t seed);

}  // namespace resgen

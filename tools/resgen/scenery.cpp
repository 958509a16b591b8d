/*
 * Paints light and sky effects straight onto a canvas: corner darkening, added glows, vertical
 * gradients and noise clouds. Rows and columns are clipped to the canvas, so bands and glows may
 * reach past its edges.
 */
#include "tools/resgen/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/resgen/random.h"

namespace resgen {

void Vignette(Canvas& c, float strength) {
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    const float norm = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / norm;
            // The distance is about 1 in the corners, and nothing changes within 0.35 of the
            // centre. At d = 0.675 the squared term is 0.25, so strength 0.4 leaves 90% of the
            // light.
            const float k = 1.0f - strength * std::pow(std::max(0.0f, d - 0.35f) / 0.65f, 2.0f);
            float* p = c.Pixel(x, y);
            for (int i = 0; i < 3; ++i) p[i] *= k;
        }
}

void Glow(Canvas& c, float cx, float cy, float radius, Rgba colour, float intensity) {
    const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(c.width(), static_cast<int>(cx + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(c.height(), static_cast<int>(cy + radius) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            // Falls off with the square: halfway out, a quarter of the intensity is left.
            const float k = intensity * (1 - d) * (1 - d);
            // The added light is scaled by the pixel's alpha, p[3], and capped at it, so a clear
            // pixel stays clear.
            float* p = c.Pixel(x, y);
            // Light adds up rather than covering what is there.
            p[0] = std::min(p[3], p[0] + colour.r * k * p[3]);
            p[1] = std::min(p[3], p[1] + colour.g * k * p[3]);
            p[2] = std::min(p[3], p[2] + colour.b * k * p[3]);
        }
}

void SkyGradient(Canvas& c, int y0, int y1, const SkyStop* stops, int count) {
    for (int y = std::max(0, y0); y < std::min(c.height(), y1); ++y) {
        const float fy = y + 0.5f;
        Rgba col = stops[0].colour;
        // Stops must come in rising y, with at least one given. Each stop passed overwrites the
        // colour, so the last pair reached wins; the clamp holds the final colour below the last
        // stop.
        for (int i = 1; i < count; ++i)
            if (fy >= stops[i - 1].y) {
                const float t = std::clamp((fy - stops[i - 1].y) / (stops[i].y - stops[i - 1].y), 0.0f, 1.0f);
                col = Mix(stops[i - 1].colour, stops[i].colour, t);
            }
        for (int x = 0; x < c.width(); ++x) c.Set(x, y, col);
    }
}

void Clouds(Canvas& c, int y0, int y1, float cover, Rgba lit, Rgba shadow, uint32_t seed) {
    for (int y = std::max(0, y0); y < std::min(c.height(), y1); ++y) {
        // Thinner towards the rows' edges so the band has no hard limits.
        const float band = std::sin(3.14159f * (y - y0) / static_cast<float>(y1 - y0));
        for (int x = 0; x < c.width(); ++x) {
            // The noise is stretched wider than it is tall, which gives flat, lying clouds.
            const float n = Fbm(x / 90.0f, y / 38.0f, seed, 5);
            // With cover 0.4 a cloud begins where the noise passes 0.6 and, in the middle of the
            // band, is solid from 0.85.
            const float density = std::clamp((n - (1 - cover)) * 4.0f * band, 0.0f, 1.0f);
            if (density <= 0) continue;
            // Looks six rows up: thicker cloud above means this pixel is on the underside and
            // turns towards the shadow colour, while equal noise gives an even mix.
            const float under = Fbm(x / 90.0f, (y - 6) / 38.0f, seed, 5);
            const float shade = std::clamp((under - n) * 6.0f + 0.5f, 0.0f, 1.0f);
            c.Blend(x, y, Mix(lit, shadow, shade), density);
        }
    }
}

}  // namespace resgen

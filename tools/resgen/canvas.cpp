/*
 * Stores pixels as premultiplied floats while callers pass and receive straight-alpha colours.
 * Blend and Set multiply by alpha on the way in, and Get and ToRgba8 divide it out again. Draw,
 * Crop and Resized stay in premultiplied form and work on the raw floats. Pixel does no bounds
 * check, so the methods here test or limit their coordinates before calling it.
 */
#include "tools/resgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace resgen {

namespace {

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

// t is not clamped, so values outside 0..1 extrapolate past either colour; alpha is interpolated
// too.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float t) {
    return {Clamp01(c.r * t), Clamp01(c.g * t), Clamp01(c.b * t), c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

// The cast comes first so that the product is computed in size_t rather than int. The zero fill
// makes a new canvas fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Source-over: coverage scales the alpha, and what was there keeps the remainder. White at alpha
// 0.5 with coverage 0.5 over opaque black gives a = 0.25, so the channels become 0.25 and alpha
// stays 1.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = Pixel(x, y);
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = Pixel(x, y);
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const float* p = Pixel(x, y);
    // Without alpha there is no colour to recover, and the division below would be by zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Fill(Rgba c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, c);
}

void Canvas::Draw(const Canvas& src, int x0, int y0, float opacity) {
    for (int y = 0; y < src.height_; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= width_) continue;
            const float* s = src.Pixel(x, y);
            const float a = s[3] * opacity;
            if (a <= 0) continue;
            float* d = Pixel(tx, ty);
            const float keep = 1.0f - a;
            // The source channels already contain their alpha, so only opacity is applied to them;
            // multiplying by a would darken soft edges.
            d[0] = s[0] * opacity + d[0] * keep;
            d[1] = s[1] * opacity + d[1] * keep;
            d[2] = s[2] * opacity + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

Canvas Canvas::Crop(int x0, int y0, int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            std::copy_n(Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    return out;
}

Canvas Canvas::Resized(int w, int h) const {
    Canvas out(w, h);
    // Source pixels per target pixel, usually fractional: 244 to 96 gives about 2.54, so target
    // column 0 takes source columns 0 and 1 whole and 0.54 of column 2.
    const double sx = static_cast<double>(width_) / w, sy = static_cast<double>(height_) / h;
    for (int y = 0; y < h; ++y) {
        const double fy0 = y * sy, fy1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double fx0 = x * sx, fx1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int iy = static_cast<int>(fy0); iy < std::min<double>(std::ceil(fy1), height_); ++iy) {
                const double wy = std::min<double>(iy + 1, fy1) - std::max<double>(iy, fy0);
                for (int ix = static_cast<int>(fx0); ix < std::min<double>(std::ceil(fx1), width_); ++ix) {
                    const double wx = std::min<double>(ix + 1, fx1) - std::max<double>(ix, fx0);
                    const float* p = Pixel(ix, iy);
                    // Averaging premultiplied values keeps transparent pixels from tinting the
                    // edges.
                    for (int k = 0; k < 4; ++k) acc[k] += p[k] * wx * wy;
                    area += wx * wy;
                }
            }
            float* d = out.Pixel(x, y);
            for (int k = 0; k < 4; ++k) d[k] = area > 0 ? static_cast<float>(acc[k] / area) : 0.0f;
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = Clamp01(px_[i + 3]);
        const uint8_t a8 = byte(a);
        // Fully transparent pixels are stored as zero so that the empty
        // parts of the sprite sheets compress to almost nothing.
        if (a8 == 0) continue;
        // Alpha that rounds to zero was skipped above, so this never divides by zero.
        for (int k = 0; k < 3; ++k) out[i + k] = byte(px_[i + k] / a);
        out[i + 3] = a8;
    }
    return out;
}

bool Canvas::IsOpaque() const {
    // 254.5/255 is where ToRgba8 starts rounding alpha to 255, so this matches the 8-bit result.
    // An empty canvas counts as opaque.
    for (size_t i = 3; i < px_.size(); i += 4)
        if (px_[i] < 254.5f / 255.0f) return false;
    return true;
}

}  // namespace resgen

// A picture being drawn: premultiplied floating-point RGBA, so shapes can be
// laid over each other with partial coverage and no banding, and converted
// to 8-bit straight alpha only when the PNG is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resgen {

// A colour as drawn by a caller: straight (not premultiplied) alpha, 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
// Multiplies the colour channels (t < 1 darkens, t > 1 lightens, clamped).
Rgba Shade(Rgba c, float t);
Rgba WithAlpha(Rgba c, float alpha);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays `c` over the pixel with the given coverage (0..1); points outside
    // the canvas are ignored.
    void Blend(int x, int y, Rgba c, float coverage);
    // Replaces the pixel.
    void Set(int x, int y, Rgba c);
    // Straight-alpha colour of the pixel; transparent outside.
    Rgba Get(int x, int y) const;

    void Fill(Rgba c);
    // Lays another canvas over this one with its top-left corner at (x, y).
    void Draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Copies a region of this canvas, transparent where it leaves the canvas.
    Canvas Crop(int x, int y, int w, int h) const;
    // Shrinks by averaging the source area under each target pixel, which is
    // how small pictures (faces) get their smooth edges from a large drawing.
    Canvas Resized(int w, int h) const;

    // Straight-alpha 8-bit RGBA rows, top to bottom.
    std::vector<uint8_t> ToRgba8() const;
    bool IsOpaque() const;

    // Premultiplied r, g, b, a of a pixel, for code that works on raw data.
    const float* Pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    float* Pixel(int x, int y) { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }

private:
    int width_ = 0, height_ = 0;
    std::vector<float> px_;
};

}  // namespace resgen

// Where the 640x480 picture sits in a window of any size: scaled as large as
// it fits with its shape kept, centred, with black bars on the other sides.
// Plain arithmetic, so the tests can check it without a window.
#pragma once

#include <cmath>

namespace platform::sdl {

struct Letterbox {
    double scale;
    double left, top;
};

inline Letterbox FitDrawingArea(int windowW, int windowH, int areaW, int areaH) {
    if (windowW < 1 || windowH < 1) return Letterbox{1.0, 0.0, 0.0};
    double sx = static_cast<double>(windowW) / areaW;
    double sy = static_cast<double>(windowH) / areaH;
    double scale = sx < sy ? sx : sy;
    return Letterbox{scale, (windowW - areaW * scale) / 2, (windowH - areaH * scale) / 2};
}

// A window point in drawing-area pixels. Rounded down, not towards zero, so
// a point just left of the picture gives -1 rather than 0.
inline void WindowToArea(const Letterbox& box, int wx, int wy, int* x, int* y) {
    *x = static_cast<int>(std::floor((wx - box.left) / box.scale));
    *y = static_cast<int>(std::floor((wy - box.top) / box.scale));
}

}  // namespace platform::sdl

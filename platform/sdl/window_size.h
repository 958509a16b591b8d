// The size the window opens at: the 640x480 picture times the display's
// scale, so that at 200 % it is as large to the eye as at 100 %, but never
// larger than the room the desktop leaves (the taskbar and the window's own
// frame taken off). Plain arithmetic, so the tests can check it without a
// display.
#pragma once

#include <cmath>

namespace platform::sdl {

struct WindowSize {
    int w, h;
};

// `scale` is the display's (its dots per inch over the 96 of 100 %): one
// that is unknown, not a number or below 1 counts as 1. `roomW` x `roomH`
// is what the window's drawing area may take; 0 or less when unknown.
inline WindowSize StartingWindowSize(double scale, int roomW, int roomH, int areaW, int areaH) {
    double s = std::isfinite(scale) && scale > 1.0 ? scale : 1.0;
    if (roomW > 0 && roomH > 0) {
        const double fits = std::fmin(static_cast<double>(roomW) / areaW, static_cast<double>(roomH) / areaH);
        if (fits < s) s = fits;
    }
    // The small allowance keeps a whole scale whole: 1.5 x 640 is 960, not
    // 959 because 1.5 came from 144 / 96 in floating point.
    return WindowSize{static_cast<int>(std::floor(areaW * s + 1e-6)), static_cast<int>(std::floor(areaH * s + 1e-6))};
}

}  // namespace platform::sdl

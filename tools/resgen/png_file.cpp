/*
 * Converts a canvas to 8-bit pixels and writes them as PNG, leaving out the alpha channel when the
 * whole picture is opaque.
 */
#include "tools/resgen/png_file.h"

#include <cstdio>
#include <vector>

#include "platform/png_write.h"

namespace resgen {

bool WritePng(const std::string& path, const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    const bool opaque = canvas.IsOpaque();
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels);
    // Reads four bytes per pixel and writes three or four: for RGB, pixel 2 moves from offset 8 to
    // offset 6.
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += channels)
        for (int k = 0; k < channels; ++k) pixels[o + k] = rgba[i + k];
    const auto format = opaque ? platform::PngFormat::Rgb : platform::PngFormat::Rgba;
    if (!platform::WritePng(path, w, h, format, pixels.data())) {
        std::fprintf(stderr, "kelm-resgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace resgen

// Writing pictures as PNG with libpng. The output carries no time stamp or
// other varying chunk, so the same canvas always gives the same bytes.
#pragma once

#include <string>

#include "tools/resgen/canvas.h"

namespace resgen {

// Writes RGB when every pixel is opaque, RGBA otherwise. False (with a line
// on stderr) when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas);

}  // namespace resgen

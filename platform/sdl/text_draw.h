// What the debug text (debug.cpp) takes from the text drawing (text.cpp).
// Nothing outside platform/sdl/ includes this.
#pragma once

#include "platform/font_file.h"
#include "platform/platform.h"

namespace platform::sdl {

// --- text.cpp ---
// The platform's default font, or nullptr when resource/default.dft was not
// there at start.
const FontFile* DefaultFont();

// Draws with the default font at full opacity, whatever blend mode the game
// has left set: the debug text must stay readable over any frame.
void DrawDefaultTextOpaque(int x, int y, const char* sjis, Colour colour);

}  // namespace platform::sdl

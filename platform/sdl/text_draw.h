// What the debug text (debug.cpp) and the text drawing (text.cpp) share.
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

// --- debug.cpp ---
// Empties the on-screen debug text (the record for headless::DebugLines is
// kept); a window started again begins with a clean screen.
void ClearDebugText();

}  // namespace platform::sdl

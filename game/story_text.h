// The story's texts as the game screen writes them.
#pragma once

#include <cstddef>

// A Shift-JIS text of a fixed buffer in MainFont, in (r, g, b). A buffer with
// no terminator (a damaged record) is not drawn rather than read past.
void DrawStoryText(int x, int y, const char* text, size_t capacity, int r, int g, int b);

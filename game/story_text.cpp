/*
 * Draws a story text through the platform's formatted printing once its end is found.
 */
#include "game/story_text.h"

#include <cstring>

#include "platform/platform.h"
#include "scene/shared_pictures.h"

void DrawStoryText(int x, int y, const char* text, size_t capacity, int r, int g, int b) {
    if (std::memchr(text, '\0', capacity) == nullptr) return;
    // Passed as an argument to "%s", a percent sign in the text stays literal.
    platform::DrawFormatText(x, y, platform::MakeColour(r, g, b), MainFont, "%s", text);
}

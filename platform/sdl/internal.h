// What the pieces of the SDL implementation share. Nothing outside
// platform/sdl/ includes this.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/platform.h"

namespace platform::sdl {

// --- window.cpp / graphics.cpp ---
// The renderer and the 640x480 back-buffer texture all drawing goes to;
// nullptr before Start and after Shutdown.
SDL_Renderer* Renderer();
SDL_Texture* BackBuffer();
bool Headless();
// Queues a copy of part of a texture into the back buffer, honouring its
// alpha and the current blend mode, its colours multiplied by tint and (when
// asked) the brightness. Text passes its colour as tint (brightness does not
// touch text).
void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest, Colour tint,
                 bool useBrightness);
// Before a texture is destroyed (see draw_list.cpp).
void ForgetShownFrame();

// --- text.cpp ---
void TextStart();     // loads the default font
void TextShutdown();  // releases every font and the glyph caches
void DrawDebugOverlay();  // the debug text over the back buffer
bool DebugOverlayEmpty();  // true when the overlay would draw nothing

// --- audio.cpp ---
int AudioStart();     // opens the device (or, headless, the frame clock)
void AudioShutdown(); // stops and releases every sound
void AudioFrame();    // called by Flip: headless mixes exactly 1/60 s

// --- files.cpp ---
void FilesShutdown(); // closes every open file

// --- sjis.cpp ---
// A game path (Shift-JIS) as the file system's UTF-8.
std::string PathFromSjis(const char* sjisPath);

}  // namespace platform::sdl

// What the pieces of the SDL implementation share. Nothing outside
// platform/sdl/ includes this.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/platform.h"

namespace platform::sdl {

// --- window.cpp ---
// The renderer and the 640x480 back-buffer texture all drawing goes to;
// nullptr before Start and after Shutdown.
SDL_Renderer* Renderer();
SDL_Texture* BackBuffer();
bool Headless();

// --- graphics.cpp ---
// Queues a copy of part of a texture into the back buffer, honouring its
// alpha and the current blend mode, its colours multiplied by tint and (when
// asked) the brightness. Text passes its colour as tint (brightness does not
// touch text).
void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest, Colour tint,
                 bool useBrightness);

// --- draw_list.cpp ---
// Before a texture is destroyed (see display.h).
void ForgetShownFrame();

// --- text.cpp ---
// Loads the default font; the glyph atlases are made on `renderer`, the one
// the window made, until TextShutdown.
void TextStart(SDL_Renderer* renderer);
void TextShutdown();  // releases every font and the glyph caches

// --- debug.cpp ---
void DrawDebugOverlay();  // the debug text over the back buffer
// Empties the on-screen debug text (the record for headless::DebugLines is
// kept); a window started again begins with a clean screen.
void ClearDebugText();
bool DebugOverlayEmpty();  // true when the overlay would draw nothing
// Changes whenever the overlay's text does, a clear included.
unsigned long DebugOverlayRevision();
// A UTF-8 line as DebugPrint shows and writes it: what the file layer says
// of a write that failed. A character without a Shift-JIS form (a folder's
// name, say) shows as '?' on screen and is written to stderr as it is.
void SayOnScreen(const std::string& utf8Line);

// --- audio.cpp ---
int AudioStart();     // opens the device (or, headless, the frame clock)
void AudioShutdown(); // stops and releases every sound
void AudioFrame();    // called by Flip: headless mixes exactly 1/60 s

}  // namespace platform::sdl

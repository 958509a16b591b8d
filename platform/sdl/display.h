// What the window, input, picture and drawing files of the SDL layer share
// among themselves. The fonts and the sound go through internal.h only.
#pragma once

#include <SDL.h>

namespace platform::sdl {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// --- window.cpp ---
SDL_Window* Window();

// --- input.cpp ---
// Forgets held buttons, the wheel remainder and a scripted mouse.
void ResetInput();
// Called by the message pump before it takes the first event: the presses
// pumped from here on belong to the next frame's readings.
void InputPumpStarts();
// Called by the message pump after its last event: the mouse presses that
// came with a finger's events are dropped, and a finger held long enough
// clicks right.
void InputPumpEnds();
// A wheel event from the message pump (ignored in headless mode, where the
// tests turn the wheel).
void OnWheel(const SDL_MouseWheelEvent& wheel);
// A button press from the message pump (ignored in headless mode): the next
// frame sees the button held even when it is up again by then.
void OnButtonDown(const SDL_MouseButtonEvent& button);
// The real mouse moved (a finger's motion is ignored): the cursor is the
// mouse's again.
void OnMouseMotion(const SDL_MouseMotionEvent& motion);
// A finger landed, moved or lifted (ignored in headless mode, where the
// tests touch the screen).
void OnFinger(const SDL_TouchFingerEvent& finger);
// Where a long press just registered, in drawing-area pixels, while its sign
// is to be shown over the picture; false otherwise.
bool TouchSign(int* x, int* y);
// Changes whenever the sign appears or goes.
unsigned long TouchSignRevision();

// --- touch_sign.cpp ---
// Draws the sign of a long press over the presented frame, outside the
// picture the game drew (shots never hold it). `box` is where the picture is.
struct Letterbox;
void DrawTouchSign(SDL_Renderer* renderer, const Letterbox& box);

// --- snapshot.cpp ---
// Everything that draws calls this: the composed frame is then stale.
void BackBufferChanged();
// The back buffer with the debug text over it, in a texture of its own, or
// the back buffer itself when there is no debug text: what the flip shows
// and the tests read. nullptr when not started.
SDL_Texture* ComposeFrame();
void SnapshotShutdown();

// --- draw_list.cpp ---
// One draw into the back buffer, with everything it depends on.
struct DrawOp {
    enum Kind : Uint8 { Clear, Fill, Copy } kind;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;  // a copy's colour and alpha modulation; a fill's colour
    SDL_Texture* texture;
    int sx, sy, sw, sh;  // a copy's source
    int dx, dy, dw, dh;  // a copy's or a fill's destination
    bool operator==(const DrawOp&) const = default;
};
// Draws go into the frame's list and reach the back buffer when the frame is
// composed (or its pixels read).
void QueueDraw(const DrawOp& op);
// Draws what is queued; false when nothing was.
bool RunQueuedDraws();
// True when this frame's draws are the shown frame's: nothing to show.
bool FrameRepeats();
// Ends the frame at the flip: `shown` when it was composed and presented.
void EndFrame(bool shown);
// Before a texture is destroyed: draws what waits on it, and makes the next
// frame be shown whatever it draws (a new texture may take the old address).
// Also when the window needs painting again.
void ForgetShownFrame();
void ResetDrawList();
// Counts the flips.
long FrameNumber();

// --- graphics.cpp ---
// Draws the debug text opaque at full brightness whatever the game left set.
class PlainDrawing {
public:
    PlainDrawing();
    ~PlainDrawing();

private:
    int blend_, opacity_, r_, g_, b_;
};
void ResetDrawState();

// --- pictures.cpp ---
struct PictureView {
    SDL_Texture* texture;
    SDL_Rect source;
};
// The picture behind a handle, decoded and uploaded as far as it reaches.
bool PictureForDraw(int handle, PictureView* view);
// Between frames: one picture asked for ahead may become a texture.
void DecodeComingPicture();
void PicturesShutdown();

}  // namespace platform::sdl

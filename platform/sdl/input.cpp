// The mouse: the cursor in drawing-area pixels, the buttons, and wheel
// notches with the part of a notch that has not added up yet. In headless mode
// the tests hold the mouse instead of the system.
//
// The frame reads the buttons as they are now, so a press and release that
// both come between two frames (a touchpad tap, a quick click) would never be
// seen. Every press the message pump sees is therefore kept and reported as
// held by the readings of the frame that follows that pump.
#include <cmath>

#include "platform/headless.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/letterbox.h"

namespace platform {
namespace {

// Wheel motion is kept in the units mice report, 120 to a notch, so that
// halves and thirds of a notch add up exactly.
constexpr long long kUnitsPerNotch = 120;
long long gWheelUnits = 0;

// Presses pumped since the buttons were last read, and those the readings of
// the current frame report. All readings between two pumps agree (the frame
// reads the buttons once per button); a press pumped before any reading has
// seen the previous ones waits for them instead of replacing them.
int gPressedSinceRead = 0;
int gPressedThisFrame = 0;
bool gReadSincePump = false;

int gScriptX = 0;
int gScriptY = 0;
int gScriptButtons = 0;

long long UnitsFromNotches(double notches) { return std::llround(notches * kUnitsPerNotch); }

}  // namespace

void GetMousePosition(int* x, int* y) {
    int ax = -1, ay = -1;
    SDL_Window* window = sdl::Window();
    if (headless::IsEnabled()) {
        ax = gScriptX;
        ay = gScriptY;
    } else if (window != nullptr) {
        // SDL keeps the last position inside the window once the cursor has
        // left it; the global position still says where it really is.
        int wx = 0, wy = 0;
        if (SDL_GetMouseFocus() == window) {
            SDL_GetMouseState(&wx, &wy);
        } else {
            int gx = 0, gy = 0, left = 0, top = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowPosition(window, &left, &top);
            wx = gx - left;
            wy = gy - top;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        sdl::WindowToArea(sdl::FitDrawingArea(ww, wh, sdl::kScreenW, sdl::kScreenH), wx, wy, &ax, &ay);
    }
    if (x != nullptr) *x = ax;
    if (y != nullptr) *y = ay;
}

int GetMouseButtons() {
    if (headless::IsEnabled()) return gScriptButtons;
    if (sdl::Window() == nullptr) return 0;
    if (!gReadSincePump) {
        gPressedThisFrame = gPressedSinceRead;
        gPressedSinceRead = 0;
        gReadSincePump = true;
    }
    Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    return ((held & SDL_BUTTON_LMASK) ? MouseLeft : 0) | ((held & SDL_BUTTON_RMASK) ? MouseRight : 0) |
           gPressedThisFrame;
}

int GetWheelNotches(bool consume) {
    // Whole notches towards zero: -1.5 notches gives -1 and leaves -0.5.
    long long notches = gWheelUnits / kUnitsPerNotch;
    if (consume) gWheelUnits -= notches * kUnitsPerNotch;
    return static_cast<int>(notches);
}

namespace headless {

void SetMousePosition(int x, int y) {
    gScriptX = x;
    gScriptY = y;
}

void SetMouseButtons(int mask) { gScriptButtons = mask; }

void AddWheel(double notches) { gWheelUnits += UnitsFromNotches(notches); }

}  // namespace headless

namespace sdl {

void InputPumpStarts() {
    gReadSincePump = false;
}

void ResetInput() {
    gPressedSinceRead = 0;
    gPressedThisFrame = 0;
    gReadSincePump = false;
    gWheelUnits = 0;
    gScriptX = 0;
    gScriptY = 0;
    gScriptButtons = 0;
}

void OnWheel(const SDL_MouseWheelEvent& wheel) {
    if (headless::IsEnabled()) return;
    // Positive is away from the user. Some systems report "natural"
    // scrolling reversed and say so in the event.
    double y = wheel.preciseY;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
    gWheelUnits += UnitsFromNotches(y);
}

void OnButtonDown(const SDL_MouseButtonEvent& button) {
    if (headless::IsEnabled()) return;
    if (button.button == SDL_BUTTON_LEFT) gPressedSinceRead |= MouseLeft;
    if (button.button == SDL_BUTTON_RIGHT) gPressedSinceRead |= MouseRight;
}

}  // namespace sdl
}  // namespace platform

// The mouse: the cursor in drawing-area pixels, the buttons, and wheel
// notches with the part of a notch that has not added up yet. In headless mode
// the tests hold the mouse instead of the system.
//
// The frame reads the buttons as they are now, so a press and release that
// both come between two frames (a touchpad tap, a quick click) would never be
// seen. Every press the message pump sees is therefore kept and reported as
// held by the readings of the frame that follows that pump.
//
// A finger is read as SDL's touch events, never as the mouse presses SDL or
// the system make of it, and its gestures (touch_gestures.h) become the
// clicks and the wheel. Whichever of mouse and finger moved last is where
// the cursor is.
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/headless.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/touch_gestures.h"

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

sdl::TouchGestures gTouch;
// True from a finger's first event until the mouse moves: the cursor is then
// the finger's, and the mouse's buttons are not read.
bool gTouchLeads = false;
// Some systems (X11 among them) send a mouse press for a touch as well, one
// SDL cannot tell from a real mouse's; a mouse press pumped together with a
// finger's events is that one.
int gMousePressedThisPump = 0;
bool gFingerThisPump = false;

// How long the sign of a long press stays over the picture.
constexpr std::uint32_t kSignMs = 400;
bool gSignShown = false;
unsigned long gSignRevision = 0;

long long UnitsFromNotches(double notches) { return std::llround(notches * kUnitsPerNotch); }

// Headless time is the frames run, so a script's long press is as long on
// every machine.
std::uint32_t NowMs() {
    if (headless::IsEnabled()) return static_cast<std::uint32_t>(sdl::FrameNumber() * 1000 / 60);
    return SDL_GetTicks();
}

void TakeGestures() {
    gPressedSinceRead |= gTouch.TakeClicks();
    gWheelUnits += gTouch.TakeNotches() * kUnitsPerNotch;
    sdl::TouchGestures::Point at;
    std::uint32_t since = 0;
    const bool shown = gTouch.LastLongPress(&at, &since) && NowMs() - since < kSignMs;
    if (shown != gSignShown) {
        gSignShown = shown;
        ++gSignRevision;
    }
}

}  // namespace

void GetMousePosition(int* x, int* y) {
    int ax = -1, ay = -1;
    SDL_Window* window = sdl::Window();
    if (headless::IsEnabled()) {
        ax = gScriptX;
        ay = gScriptY;
    } else if (gTouchLeads) {
        ax = gTouch.Position().x;
        ay = gTouch.Position().y;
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
    if (headless::IsEnabled() && sdl::Window() == nullptr) return gScriptButtons;
    if (sdl::Window() == nullptr) return 0;
    if (!gReadSincePump) {
        gPressedThisFrame = gPressedSinceRead;
        gPressedSinceRead = 0;
        gReadSincePump = true;
    }
    if (headless::IsEnabled()) return gScriptButtons | gPressedThisFrame;
    if (gTouchLeads) return gPressedThisFrame;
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

void TouchDown(int x, int y) {
    SetMousePosition(x, y);
    gTouch.Down(0, {x, y}, NowMs());
    TakeGestures();
}

void TouchMove(int x, int y) {
    SetMousePosition(x, y);
    gTouch.Move(0, {x, y}, NowMs());
    TakeGestures();
}

void TouchUp() {
    gTouch.Up(0, gTouch.Position(), NowMs());
    TakeGestures();
}

}  // namespace headless

namespace sdl {

void InputPumpStarts() {
    gReadSincePump = false;
    gMousePressedThisPump = 0;
    gFingerThisPump = false;
}

void InputPumpEnds() {
    if (gFingerThisPump || gTouch.Touching()) gMousePressedThisPump = 0;
    if (gMousePressedThisPump != 0) gTouchLeads = false;
    gPressedSinceRead |= gMousePressedThisPump;
    gMousePressedThisPump = 0;
    // A finger held still clicks right while nothing else happens.
    gTouch.Tick(NowMs());
    TakeGestures();
}

bool TouchSign(int* x, int* y) {
    if (!gSignShown) return false;
    sdl::TouchGestures::Point at;
    std::uint32_t since = 0;
    gTouch.LastLongPress(&at, &since);
    *x = at.x;
    *y = at.y;
    return true;
}

unsigned long TouchSignRevision() { return gSignRevision; }

void ResetInput() {
    gTouch = TouchGestures{};
    gTouchLeads = false;
    gMousePressedThisPump = 0;
    gFingerThisPump = false;
    if (std::exchange(gSignShown, false)) ++gSignRevision;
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
    if (headless::IsEnabled() || button.which == SDL_TOUCH_MOUSEID) return;
    if (button.button == SDL_BUTTON_LEFT) gMousePressedThisPump |= MouseLeft;
    if (button.button == SDL_BUTTON_RIGHT) gMousePressedThisPump |= MouseRight;
}

void OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which != SDL_TOUCH_MOUSEID && !gTouch.Touching()) gTouchLeads = false;
}

void OnFinger(const SDL_TouchFingerEvent& finger) {
    // SDL can make touches of the mouse too; those are the mouse's.
    if (headless::IsEnabled() || finger.touchId == SDL_MOUSE_TOUCHID) return;
    SDL_Window* window = Window();
    if (window == nullptr) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    TouchGestures::Point p;
    WindowToArea(FitDrawingArea(ww, wh, kScreenW, kScreenH), static_cast<int>(std::lround(finger.x * ww)),
                 static_cast<int>(std::lround(finger.y * wh)), &p.x, &p.y);
    gTouchLeads = true;
    gFingerThisPump = true;
    if (finger.type == SDL_FINGERDOWN) gTouch.Down(finger.fingerId, p, finger.timestamp);
    if (finger.type == SDL_FINGERMOTION) gTouch.Move(finger.fingerId, p, finger.timestamp);
    if (finger.type == SDL_FINGERUP) gTouch.Up(finger.fingerId, p, finger.timestamp);
    TakeGestures();
}

}  // namespace sdl
}  // namespace platform

// The window and the frame: start-up, the page flip with its 60 fps pace,
// the message pump, the clear, and shutdown.
//
// Everything is drawn into a 640x480 texture, the back buffer; the flip
// puts the debug text over a copy of it and shows that in the window, scaled
// to fit with black bars, so the game never sees the window's real size.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_access.h"
#include "platform/headless.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "platform/sdl/display.h"
#include "platform/sdl/frame_pace.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/window_size.h"

namespace platform {
namespace {

// Idle until the first Start; Down after Shutdown or a failed Start, until a
// later Start (the tests start and shut down once per case).
enum class Phase { Idle, Running, Down };
Phase gPhase = Phase::Idle;

bool gHeadless = false;
std::string gCaption = "Kelm";
bool gWindowed = true;

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gBackBuffer = nullptr;
bool gClosed = false;
sdl::FramePace gPace;
// Where the window was before it took the whole screen: SDL leaves putting
// it back to the window manager, and without one (a bare X server, a kiosk)
// it would stay as large as the screen.
SDL_Rect gPlaceBeforeFullScreen{};

bool StartVideo() {
    if (!gHeadless) {
        // SDL opens X's input method at start.
        os::SkipTypedTextTables();
        return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    // Overrides SDL_VIDEODRIVER from the environment: headless must never
    // open a real window. The offscreen driver is the newer one; dummy is on
    // every build.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (const char* driver : {"offscreen", "dummy"}) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        SDL_Quit();
    }
    return false;
}

// True when the renderer draws through OpenGL that a CPU emulates (Mesa's
// llvmpipe and kin): that costs several times what SDL's own software
// renderer does for our 2D copies.
bool OnEmulatedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (SDL_strstr(name, soft) != nullptr) return true;
    }
    return false;
}

// Trying OpenGL to see whether it is emulated costs more than the whole
// title: SDL re-creates the window for it, and the GL and LLVM libraries are
// loaded and relocated. Without a graphics device OpenGL can only be
// emulated, so it is not tried.
// KELM_RENDERER=software or =accelerated overrides the guess.
bool WantAccelerated() {
    if (const char* forced = SDL_getenv("KELM_RENDERER"); forced != nullptr && *forced != '\0') {
        if (SDL_strcasecmp(forced, "software") == 0) return false;
        if (SDL_strcasecmp(forced, "accelerated") == 0) return true;
        std::fprintf(stderr, "KELM_RENDERER=%s: expected software or accelerated\n", forced);
    }
    return os::HasGraphicsDevice();
}

bool Forced() {
    const char* forced = SDL_getenv("KELM_RENDERER");
    return forced != nullptr && SDL_strcasecmp(forced, "accelerated") == 0;
}

SDL_Renderer* MakeRenderer(SDL_Window* window, bool accelerated) {
    SDL_Renderer* r = nullptr;
    if (accelerated) {
        r = SDL_CreateRenderer(window, -1,
                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                   SDL_RENDERER_TARGETTEXTURE);
        // A render node with no driver behind it for this display (a card
        // in the machine, the game on a virtual X server) still emulates.
        if (r != nullptr && !Forced() && OnEmulatedGl(r)) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (r == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return r;
}

// A program may end without Shutdown: Xlib ends it from its I/O error
// handler when the display goes away. The sound thread must not go on
// mixing while the sounds' globals are destroyed, so the audio devices are
// closed (their threads joined) first; nothing here touches the display.
void StopAudioAtExit() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

// Tears down whatever Start built, in reverse; safe on a half-built start.
void TearDown() {
    if (gBackBuffer != nullptr) SDL_DestroyTexture(gBackBuffer);
    if (gRenderer != nullptr) SDL_DestroyRenderer(gRenderer);
    if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
    gBackBuffer = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    SDL_Quit();
}

int FailStart(const char* what) {
    std::fprintf(stderr, "%s failed: %s\n", what, SDL_GetError());
    TearDown();
    gPhase = Phase::Down;
    files::SetShutDown(true);
    return -1;
}

// Windows says 96 dots an inch at 100 %, and the display's scale is the
// ratio to that. On X, SDL gives the monitor's own dots per inch, from the
// size it reports (none where it reports none, as a virtual screen does).
constexpr float kDotsPerInchAtOneToOne = 96.0f;

// The window is made at 640x480 and hidden; before it is shown it takes the
// display's scale, as far as the desktop has room for it with the frame the
// system draws around it. The picture is letterboxed into it as into any
// size the player drags the window to.
void SizeForTheDisplay(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return;
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) dpi = 0.0f;
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(display, &room) != 0) room = SDL_Rect{};
    // A frame not yet drawn (X's, before the window is mapped) counts as none.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const sdl::WindowSize size = sdl::StartingWindowSize(dpi / kDotsPerInchAtOneToOne, room.w - left - right,
                                                         room.h - top - bottom, sdl::kScreenW, sdl::kScreenH);
    if (size.w == sdl::kScreenW && size.h == sdl::kScreenH) return;
    SDL_SetWindowSize(window, size.w, size.h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

// Alt+Enter and F11 put the window on the whole screen and back, as in most
// games on Windows and Linux. They are window controls, like the close
// button: the game itself reads no key.
bool TogglesFullScreen(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return false;
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11) return true;
    return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0 &&
           (key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
}

void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowPosition(gWindow, &gPlaceBeforeFullScreen.x, &gPlaceBeforeFullScreen.y);
        SDL_GetWindowSize(gWindow, &gPlaceBeforeFullScreen.w, &gPlaceBeforeFullScreen.h);
    }
    // The desktop's own mode: no change of the display's resolution, and the
    // picture is letterboxed into the whole screen.
    if (SDL_SetWindowFullscreen(gWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "full screen: %s\n", SDL_GetError());
    } else if (full && gPlaceBeforeFullScreen.w > 0) {
        SDL_SetWindowSize(gWindow, gPlaceBeforeFullScreen.w, gPlaceBeforeFullScreen.h);
        SDL_SetWindowPosition(gWindow, gPlaceBeforeFullScreen.x, gPlaceBeforeFullScreen.y);
    }
    sdl::ForgetShownFrame();
}

void Present(SDL_Texture* frame) {
    SDL_SetRenderTarget(gRenderer, nullptr);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(gRenderer, &ow, &oh);
    sdl::Letterbox box = sdl::FitDrawingArea(ow, oh, sdl::kScreenW, sdl::kScreenH);
    SDL_Rect dst{static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.top)),
                 static_cast<int>(std::lround(sdl::kScreenW * box.scale)),
                 static_cast<int>(std::lround(sdl::kScreenH * box.scale))};
    SDL_RenderCopy(gRenderer, frame, nullptr, &dst);
    sdl::DrawTouchSign(gRenderer, box);
    SDL_RenderPresent(gRenderer);
    SDL_SetRenderTarget(gRenderer, gBackBuffer);
}

}  // namespace

void SetCaption(const char* sjisCaption) {
    gCaption = SjisToUtf8(sjisCaption);
    if (gWindow != nullptr) SDL_SetWindowTitle(gWindow, gCaption.c_str());
}

void SetWindowed(bool windowed) { gWindowed = windowed; }

int Start() {
    if (gPhase == Phase::Running) return 0;
    // Before SDL and the pictures take their first large blocks. Enough for
    // the pictures kept at once and the buffers around them; past it the
    // heap grows as it always does.
    os::UseLargePagesForHeap(size_t{64} << 20);
    // What the heap holds once the game scene has started: the title's
    // pictures, the catalogue, and the first line's frames and those decoded
    // ahead of it.
    os::WarmLargePagesInBackground(size_t{16} << 20);
    if (!StartVideo()) return FailStart("video start");
    // Headless uses the software renderer, so the pixels the tests read are
    // the same on every machine.
    const bool accelerated = !gHeadless && WantAccelerated();
    // Else SDL shows the software renderer's pixels through OpenGL, which
    // loads the very libraries we chose to do without.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Made for the renderer it will have (SDL re-creates a window that lacks
    // the OpenGL flag when an OpenGL renderer is put on it), and shown once
    // that renderer is in place, so the window is created and mapped once.
    // The picture is fitted into the renderer's output, in the screen's
    // pixels, and the mouse into the window, in its units, so a window with
    // finer pixels than units is drawn crisp and clicked where it shows.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                   (os::DrawsInFinerPixels() ? SDL_WINDOW_ALLOW_HIGHDPI : 0) |
                   (accelerated ? SDL_WINDOW_OPENGL : 0) |
                   (gWindowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    gWindow = SDL_CreateWindow(gCaption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               sdl::kScreenW, sdl::kScreenH, flags);
    if (gWindow == nullptr) return FailStart("window");
    if (!gHeadless && gWindowed) SizeForTheDisplay(gWindow);
    gRenderer = MakeRenderer(gWindow, accelerated);
    if (gRenderer == nullptr) return FailStart("renderer");
    // Without this SDL drops a press that comes right after the window gains
    // focus, so the click that brings the game forward would do nothing. SDL
    // reads it inside the pump and forgets it when shut down, so it is set
    // on every start.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A finger is read as a finger (input.cpp makes its gestures), never as
    // the left button SDL would otherwise press for it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_ShowWindow(gWindow);
    gBackBuffer = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    sdl::kScreenW, sdl::kScreenH);
    if (gBackBuffer == nullptr) return FailStart("back buffer");
    // Copied whole into the composed frame or the window, replacing their
    // pixels; scaled into a window that is not 640x480, smoothed reads better
    // than doubled pixels.
    SDL_SetTextureBlendMode(gBackBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(gBackBuffer, SDL_ScaleModeLinear);
    if (SDL_SetRenderTarget(gRenderer, gBackBuffer) != 0) return FailStart("render target");

    gPhase = Phase::Running;
    files::SetShutDown(false);
    // A save that could not be written is said where the player looks.
    files::SayWriteFailuresWith(sdl::SayOnScreen);
    gClosed = false;
    // SDL turns SIGINT and SIGTERM into a quit event; a closed terminal
    // would otherwise end the game in the middle of a frame.
    os::CatchHangUp();
    gPace.Start(sdl::FramePace::Clock::now());
    sdl::ResetDrawState();
    sdl::ResetDrawList();
    ClearScreen();
    sdl::TextStart(gRenderer);
    // Registered after every global of ours is built, so it runs before
    // any of them is destroyed.
    static const bool atExit = std::atexit(StopAudioAtExit) == 0;
    (void)atExit;
    // The game goes on without sound when there is no audio device.
    if (sdl::AudioStart() != 0) std::fprintf(stderr, "audio start failed; no sound\n");
    return 0;
}

int Flip() {
    if (gPhase != Phase::Running) return -1;
    // A frame that draws what the shown one drew would look the same: the
    // window keeps it and the pace goes on.
    const bool repeats = sdl::FrameRepeats();
    if (!repeats) {
        SDL_Texture* frame = sdl::ComposeFrame();
        if (frame != nullptr) Present(frame);
    }
    sdl::EndFrame(!repeats);
    sdl::DecodeComingPicture();
    sdl::AudioFrame();
    // Headless runs as fast as the machine allows: the tests and kelm-play
    // step frames, they do not watch them.
    const auto now = sdl::FramePace::Clock::now();
    const auto due = gPace.Shown(now);
    if (!gHeadless) os::WaitForFrame(due, !repeats);
    return 0;
}

void SkipNextFrameWait() { gPace.SkipNextWait(); }

int PumpMessages() {
    if (gPhase != Phase::Running) return -1;
    sdl::InputPumpStarts();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                gClosed = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) gClosed = true;
                // The window's pixels may be gone or need scaling again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)
                    sdl::ForgetShownFrame();
                break;
            case SDL_MOUSEWHEEL:
                sdl::OnWheel(event.wheel);
                break;
            case SDL_MOUSEBUTTONDOWN:
                sdl::OnButtonDown(event.button);
                break;
            case SDL_MOUSEMOTION:
                sdl::OnMouseMotion(event.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                sdl::OnFinger(event.tfinger);
                break;
            case SDL_KEYDOWN:
                if (!gHeadless && os::KeysToggleFullScreen() && TogglesFullScreen(event.key)) ToggleFullScreen();
                break;
            default:
                break;
        }
    }
    sdl::InputPumpEnds();
    if (os::HungUp()) gClosed = true;
    return gClosed ? -1 : 0;
}

int ClearScreen() {
    if (gPhase != Phase::Running) return -1;
    sdl::DrawOp clear{};
    clear.kind = sdl::DrawOp::Clear;
    sdl::QueueDraw(clear);
    return 0;
}

void Shutdown() {
    if (gPhase == Phase::Running) {
        sdl::ResetDrawList();
        sdl::TextShutdown();
        sdl::ClearDebugText();
        sdl::AudioShutdown();
        sdl::PicturesShutdown();
        sdl::SnapshotShutdown();
        TearDown();
    }
    if (gPhase != Phase::Down) {
        files::CloseAllHandles();
        sdl::ResetInput();
        sdl::ResetDrawState();
    }
    gPhase = Phase::Down;
    files::SetShutDown(true);
}

bool IsShutDown() { return gPhase == Phase::Down; }

namespace headless {

void Enable() { gHeadless = true; }
bool IsEnabled() { return gHeadless; }

}  // namespace headless

namespace sdl {

SDL_Renderer* Renderer() { return gRenderer; }
SDL_Texture* BackBuffer() { return gBackBuffer; }
SDL_Window* Window() { return gWindow; }
bool Headless() { return gHeadless; }

}  // namespace sdl
}  // namespace platform

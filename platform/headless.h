// What the headless player and the tests need beyond the game's own
// operations: a frame clock instead of the display's, a scripted mouse, a
// look at the pixels of the last frame, and a record of the sounds asked for
// and the debug text printed.
//
// Headless mode uses SDL's offscreen/dummy video with the software renderer,
// so the same drawing code runs and real pixels can be read back. Audio is
// not sent to a device: every Flip mixes exactly 1/60 s of sound, so "playing
// now" depends on frames run, never on wall-clock time.
//
// Each part is implemented beside the state it looks at, in platform/sdl/:
// the switch in window.cpp, the mouse in input.cpp, the pixels and the
// screenshot in snapshot.cpp, the frame count in draw_list.cpp, the sounds in audio.cpp and the debug text
// in debug.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::headless {

// ---- The switch (window.cpp) -----------------------------------------------

// Call before Start. Turns off pacing and the system mouse.
void Enable();
bool IsEnabled();

// ---- The mouse (input.cpp) -------------------------------------------------

// The scripted mouse, seen by GetMousePosition, GetMouseButtons and
// GetWheelNotches from the next read on.
void SetMousePosition(int x, int y);
void SetMouseButtons(int mask);
void AddWheel(double notches);
// One finger on the screen, at a drawing-area point, read as a finger on a
// touch screen is; its gestures are timed by the frames run (60 a second).
void TouchDown(int x, int y);
void TouchMove(int x, int y);
void TouchUp();

// ---- Pictures asked for ahead (pictures.cpp) -------------------------------

// Decodes every picture asked for with PreparePicture and not yet made, as
// the frames between would one by one.
void DecodeComingPictures();
// Pictures asked for and not yet made.
int ComingPictureCount();
// Pictures that a draw decoded itself, since the program started: neither
// kept as a texture from an earlier draw nor decoded ahead.
long FramesDecodedByDraws();

// ---- The frame (snapshot.cpp, draw_list.cpp) -------------------------------

// The back buffer as the last frame left it, before the next Flip, with the
// debug text drawn over it as the player sees it. 0xRRGGBB, or -1 when there
// is no back buffer (never started, or shut down).
long ReadPixel(int x, int y);
// Writes the same picture as a 640x480 PNG. false on failure.
bool SaveScreenshot(const char* utf8Path);

// Frames composed and presented by Flip since the program started; a frame
// that draws exactly what the one before it drew is not.
long FramesShown();

// ---- Sound (audio.cpp) -----------------------------------------------------

struct PlayedSound {
    std::string file;  // the path as the game named it, in UTF-8
    bool loop;
    int loopMs;        // the loop position set on the sound, -1 for none
};
// The plays started since the previous call, in order; the list is emptied.
std::vector<PlayedSound> TakePlayedSounds();
// The paths (UTF-8) of the sounds with a play going on now, in handle order.
std::vector<std::string> PlayingSounds();

// ---- Debug text (debug.cpp) ------------------------------------------------

// Every DebugPrint so far, one entry per call, in UTF-8.
const std::vector<std::string>& DebugLines();

}  // namespace platform::headless

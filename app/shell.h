// The program's shell: start-up, the frame loop and the globals that several
// scenes share.
#pragma once

#include <cstdint>

class SceneMgr;

// The mouse as sampled once a frame, before any scene runs. A button is
// clicked in the frame in which its counter is exactly 1.
struct MouseInput {
    int32_t MouseX;
    int32_t MouseY;
    int32_t MouseLeftFrames;
    int32_t MouseRightFrames;
    int32_t WheelDelta;
};
extern MouseInput InputState;

extern int32_t TitleBackground;
extern int32_t MainFont;
// -1 for a new game, else the save slot (0 to 7) the game scene restores.
extern int32_t LoadRequestSlot;

// Start-up up to the scene manager: platform settings and start, the title
// picture, the story font and LoadRequestSlot.
void StartUp();

// One pass of the frame loop: flip, messages, clear, mouse, Update, Draw.
// false when the loop ends (window closed, or the library shut down).
bool RunFramePass(SceneMgr& scenes);

// Samples the mouse into InputState. Always 0.
int UpdateMouseInput();

// The globals above as the program starts with them, before StartUp loads
// the title picture and the font.
void ResetShell();

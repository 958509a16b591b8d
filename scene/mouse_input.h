// The mouse as sampled once a frame, before any scene runs; every scene and
// the game read it here.
#pragma once

#include <cstdint>

#include "scene/rect.h"

// A button is clicked in the frame in which its counter is exactly 1.
struct MouseInput {
    int32_t MouseX;
    int32_t MouseY;
    int32_t MouseLeftFrames;
    int32_t MouseRightFrames;
    int32_t WheelDelta;
};
extern MouseInput InputState;

// Samples the mouse into InputState. Always 0.
int UpdateMouseInput();
// No button held, the mouse at (0, 0), as before the first frame.
void ResetMouseInput();

// Counters, not flags: holding a button down clicks once, in its first frame.
inline bool LeftClicked() { return InputState.MouseLeftFrames == 1; }
inline bool RightClicked() { return InputState.MouseRightFrames == 1; }

inline bool MouseIn(const Rect& r) { return Contains(r, InputState.MouseX, InputState.MouseY); }
inline bool LeftClickedIn(const Rect& r) { return LeftClicked() && MouseIn(r); }

#include "scene/mouse_input.h"

#include "platform/platform.h"

MouseInput InputState;

int UpdateMouseInput() {
    platform::GetMousePosition(&InputState.MouseX, &InputState.MouseY);
    // Counters, not flags: a click is the frame in which a counter is 1, so
    // holding a button down clicks once.
    if (platform::GetMouseButtons() & platform::MouseLeft)
        ++InputState.MouseLeftFrames;
    else
        InputState.MouseLeftFrames = 0;
    if (platform::GetMouseButtons() & platform::MouseRight)
        ++InputState.MouseRightFrames;
    else
        InputState.MouseRightFrames = 0;
    InputState.WheelDelta = platform::GetWheelNotches(true);
    return 0;
}

void ResetMouseInput() { InputState = {}; }

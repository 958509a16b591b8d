// The program's shell: start-up and the frame loop.
#pragma once

class SceneMgr;

// Start-up up to the scene manager: platform settings and start, the title
// picture, the story font and LoadRequestSlot.
void StartUp();

// One pass of the frame loop: flip, messages, clear, mouse, Update, Draw.
// false when the loop ends (window closed, or the library shut down).
bool RunFramePass(SceneMgr& scenes);

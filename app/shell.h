// The program's shell: start-up and the frame loop.
#pragma once

class SceneMgr;

// Start-up up to the scene manager: the game folder's description, platform
// settings and start, the title picture, the story font and LoadRequestSlot.
// false, with one line said to the player, when the description cannot be
// read: the game then has nothing to play and must not start.
bool StartUp();

// One pass of the frame loop: flip, messages, clear, mouse, Update, Draw.
// false when the loop ends (window closed, or the library shut down).
bool RunFramePass(SceneMgr& scenes);

// The game screen, painted every frame from what the scene's Update left: the
// stage, the message layer and the panel of the current mode. Drawing only
// reads the game state; an index out of its table draws nothing.
#pragma once

// The whole screen, in its fixed order. The back buffer has been cleared.
void DrawGameScreen();

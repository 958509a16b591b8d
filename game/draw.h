// The game screen, painted every frame from what the scene's Update left: the
// stage, the message layer and the panel of the current mode. Drawing only
// reads the game state; an index out of its table draws nothing.
#pragma once

// The whole screen, in its fixed order. The back buffer has been cleared.
void DrawGameScreen();

// The faces (kind 1) or item icons (kind 2 and up) of a grid choice of
// `count` cells on a translucent box. More than 12 cells draw only the box.
void DrawChoiceGrid(int count, int kind);

// The in-game load and save panels, which look alike: three slot rows from
// PanelScroll on, labelled with their slot numbers from 0.
void DrawSlotPanel();

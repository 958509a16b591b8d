// What lies over the story in the panel modes and on a grid choice.
#pragma once

// The items held, the one under the mouse described in the text rows' place.
void DrawItemPanel();

// The faces (kind 1) or item icons (kind 2 and up) of a grid choice of
// `count` cells on a translucent box. More than 12 cells draw only the box.
void DrawChoiceGrid(int count, int kind);

// The in-game load and save panels, which look alike: three slot rows from
// PanelScroll on, labelled with their slot numbers from 0.
void DrawSlotPanel();

// A page with its heading only.
void DrawBacklog();

// What the title, the load menu and the game scene all draw with, loaded once
// at start-up and kept for the run.
#pragma once

#include <cstdint>

extern int32_t TitleBackground;
extern int32_t MainFont;

// Loads the title picture, then the story font.
void LoadSharedPictures();
// No picture and no font, as before start-up loads them.
void ResetSharedPictures();

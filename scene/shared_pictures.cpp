/*
 * Loads two handles into globals for scenes to share; the reset only zeroes them and releases
 * nothing.
 */
#include "scene/shared_pictures.h"

#include "platform/platform.h"

int32_t TitleBackground;
int32_t MainFont;

void LoadSharedPictures() {
    TitleBackground = platform::LoadPicture("resource/img/title/title.png");
    MainFont = platform::LoadFontFile("resource/azuki.dft", 0);
}

void ResetSharedPictures() {
    TitleBackground = 0;
    MainFont = 0;
}

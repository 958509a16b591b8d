#include "scene/s_title.h"

#include "platform/platform.h"
#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "scene/shared_pictures.h"

namespace {

constexpr int kButtonW = 192;
constexpr int kButtonH = 48;

// Frame 0 as normally shown, frame 1 while the cursor is over the button.
int TitleStartButton[2];
int TitleLoadButton[2];
int TitleExitButton[2];
int TitleMusic;

int* const kSheets[TitleButtonCount] = {TitleStartButton, TitleLoadButton, TitleExitButton};

}  // namespace

const TitleButton TitleButtons[TitleButtonCount] = {
    {16, 384, "resource/img/title/title_start.png"},
    {224, 384, "resource/img/title/title_load.png"},
    {432, 384, "resource/img/title/title_exit.png"},
};

int TitleButtonAt(int x, int y) {
    for (int i = 0; i < TitleButtonCount; ++i) {
        const TitleButton& b = TitleButtons[i];
        if (Contains(Rect{b.x, b.y, b.x + kButtonW, b.y + kButtonH}, x, y)) return i;
    }
    return -1;
}

void S_Title::Initialize() {
    for (int i = 0; i < TitleButtonCount; ++i)
        platform::LoadDividedPicture(TitleButtons[i].sheet, 2, 2, 1, kButtonW, kButtonH,
                                     kSheets[i]);
    TitleMusic = platform::LoadSound("resource/sound/BGM_y3.ogg", 3);
    platform::PlaySound(TitleMusic, platform::PlayMode::Loop, true);
}

// The button sheets are loaded anew on every visit, so they go with the music.
void S_Title::Finalize() {
    platform::ReleaseSound(TitleMusic);
    for (int* sheet : kSheets) {
        platform::ReleasePicture(sheet[0]);
        platform::ReleasePicture(sheet[1]);
    }
}

void S_Title::Update() {
    if (!LeftClicked()) return;
    switch (TitleButtonAt(InputState.MouseX, InputState.MouseY)) {
    case TitleStart:
        LoadRequestSlot = -1;
        mSceneChanger->ChangeScene(SceneId::Game);
        break;
    case TitleLoad:
        mSceneChanger->ChangeScene(SceneId::Load);
        break;
    case TitleExit:
        // The frame loop ends at its next page flip; this scene is never
        // finalised, and the shutdown releases the music.
        platform::Shutdown();
        break;
    }
}

void S_Title::Draw() {
    platform::DrawPicture(0, 0, TitleBackground, false);
    const int hovered = TitleButtonAt(InputState.MouseX, InputState.MouseY);
    for (int i = 0; i < TitleButtonCount; ++i)
        platform::DrawPicture(TitleButtons[i].x, TitleButtons[i].y, kSheets[i][hovered == i ? 1 : 0],
                              true);
}

void ResetTitleScene() {
    for (int* sheet : kSheets) sheet[0] = sheet[1] = 0;
    TitleMusic = 0;
}

#include "scene/placeholder_scenes.h"

#include "platform/platform.h"
#include "scene/mouse_input.h"

namespace {

// "設定画面です。" and "Escキーを押すとメニュー画面に戻ります。" in Shift-JIS. The
// second line promises a key that nothing reads: the game has no keyboard.
const char kHeading[] = "\x90\xDD\x92\xE8\x89\xE6\x96\xCA\x82\xC5\x82\xB7\x81\x42";
const char kHint[] =
    "Esc\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB7\x82\xC6\x83\x81\x83\x6A\x83\x85\x81\x5B"
    "\x89\xE6\x96\xCA\x82\xC9\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x81\x42";

}  // namespace

void PlaceholderScene::Initialize() {
    mImageHandle = platform::LoadPicture("images/Scene_Config.png");
}

void PlaceholderScene::Update() {
    if (LeftClicked()) mSceneChanger->ChangeScene(SceneId::Title);
}

void PlaceholderScene::Draw() {
    platform::DrawPicture(0, 0, mImageHandle, false);
    const platform::Colour white = platform::MakeColour(255, 255, 255);
    platform::DrawTextDefault(0, 0, kHeading, white);
    platform::DrawTextDefault(0, 20, kHint, white);
}

// The title menu: Start, Load and Exit along the bottom, the title music
// looping behind them.
#pragma once

#include "scene/base_scene.h"

class S_Title : public BaseScene {
public:
    explicit S_Title(ISceneChanger* changer) : BaseScene(changer) {}
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
};

// Where each button stands; its hit rectangle is its frame, 192x48.
struct TitleButton {
    int x, y;
    const char* sheet;
};
enum TitleButtonId { TitleStart, TitleLoad, TitleExit, TitleButtonCount };
extern const TitleButton TitleButtons[TitleButtonCount];

// The button under (x, y), or -1 between and outside them.
int TitleButtonAt(int x, int y);

// No button sheets and no music, as before the first visit.
void ResetTitleScene();

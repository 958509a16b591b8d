// The load menu the title opens: three of the eight save slots at a time,
// each used one with its number and the icons of the items it holds, two
// arrows to scroll, a left click on a used slot to play it, and a right
// click anywhere to go back to the title.
#pragma once

#include <cstdint>

#include "scene/base_scene.h"

class S_Load : public BaseScene {
public:
    explicit S_Load(ISceneChanger* changer) : BaseScene(changer) {}
    // Scroll back to slot 0, read the save file, load the item icons.
    void Initialize() override;
    // Releases the icons: every visit loads them again.
    void Finalize() override;
    void Update() override;
    void Draw() override;
};

// The first slot shown, 0 to 5; the rows show it and the two after it.
extern int32_t LoadScroll;
constexpr int LoadScrollMax = 5;
// The menu's own item icons, item 0 to 11, independent of the game scene's.
constexpr int LoadIconCount = 12;
extern int32_t LoadItemIcons[LoadIconCount];
// The scroll at slot 0 and no icons, as before the first visit.
void ResetLoadScene();

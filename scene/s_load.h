// The load menu the title opens: three of the eight save slots at a time,
// each used one with its number and the icons of the items it holds, two
// arrows to scroll, a left click on a used slot to play it, and a right
// click anywhere to go back to the title.
#pragma once

#include <cstdint>

#include "scene/base_scene.h"
#include "scene/slot_rows.h"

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

// Three rows 90 high, lower and further apart than the in-game panels'.
constexpr SlotRowLayout kLoadMenuRows = {
    {544, 88, 576, 120},   // up arrow
    {544, 386, 576, 418},  // down arrow
    {64, 88, 512, 178},    // first row
    120,
    24,
};

// The first slot shown, 0 to 5; the rows show it and the two after it.
extern int32_t LoadScroll;
constexpr int LoadScrollMax = kSlotScrollMax;
// The menu's own item icons, item 0 to 11, independent of the game scene's.
constexpr int LoadIconCount = 12;
extern int32_t LoadItemIcons[LoadIconCount];
// The scroll at slot 0, no icons and no load request, as before the first
// visit.
void ResetLoadScene();

// -1 for a new game, else the save slot (0 to 7) the game scene restores.
// The load menu sets it, and a new game from the title or the preview clears
// it; the game scene reads it when it starts.
extern int32_t LoadRequestSlot;

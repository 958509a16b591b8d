// The scene in which the story is played. Like every scene it holds only its
// BaseScene fields; its state is the globals of game/game_state.h.
#pragma once

#include "scene/base_scene.h"

class S_Game : public BaseScene {
public:
    explicit S_Game(ISceneChanger* changer) : BaseScene(changer) {}

    // Loads the story and the catalogue and starts a new game, or the save
    // slot named by LoadRequestSlot.
    void Initialize() override;
    // Stops the music and releases the item icons and backgrounds.
    void Finalize() override;
    void Update() override;
    void Draw() override;
};

// The catalogue's system pictures, character pictures and sounds are loaded
// by the first game start of a run and kept, so a later start is quick. For
// whoever shuts the platform down and starts it again (the tests): releases
// them, and the next start loads them afresh.
void DropKeptCatalogue();
// Forgets the kept catalogue without releasing it, for a new platform start
// in which the old handles mean nothing: the next game start loads it all.
void ForgetKeptCatalogue();

// Two scenes the manager can create but no screen asks for. They behave
// alike: a picture and two lines of text, left by a left click.
#pragma once

#include "scene/base_scene.h"

class PlaceholderScene : public BaseScene {
public:
    explicit PlaceholderScene(ISceneChanger* changer) : BaseScene(changer) {}
    void Initialize() override;
    void Update() override;
    void Draw() override;
};

class S_Config : public PlaceholderScene {
public:
    using PlaceholderScene::PlaceholderScene;
};

class S_End : public PlaceholderScene {
public:
    using PlaceholderScene::PlaceholderScene;
};

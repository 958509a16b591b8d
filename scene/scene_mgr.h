// Owns the current scene and switches scenes at the start of its Update.
#pragma once

#include "scene/base_scene.h"

// Makes the scene an id names, or null for SceneId::None. The manager knows
// no scene itself: the program's entry hands it the one that knows them all.
using SceneFactory = BaseScene* (*)(SceneId id, ISceneChanger* changer);

class SceneMgr : public ISceneChanger, Task {
public:
    // The title is the first scene; Initialize starts it.
    explicit SceneMgr(SceneFactory createScene);
    ~SceneMgr() override;

    void ChangeScene(SceneId id) override;  // the last request of a frame wins; None withdraws

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;

    // For the headless player and tests: the scene now current.
    const BaseScene* CurrentScene() const { return mScene; }
    // The switch the next Update carries out; SceneId::None for none.
    SceneId NextScene() const { return mNextScene; }

private:
    SceneFactory createScene_;
    BaseScene* mScene;
    SceneId mNextScene;
};

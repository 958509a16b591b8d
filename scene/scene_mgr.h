// Owns the current scene and switches scenes at the start of its Update.
#pragma once

#include "scene/base_scene.h"

class SceneMgr : public ISceneChanger, Task {
public:
    SceneMgr();  // the title is the first scene; Initialize starts it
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
    BaseScene* mScene;
    SceneId mNextScene;
};

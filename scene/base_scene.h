// The base of every scene. A scene object holds only these two fields; its
// working state lives in module globals that outlive it.
#pragma once

#include "scene/scene_changer.h"
#include "scene/task.h"

class BaseScene : public Task {
public:
    explicit BaseScene(ISceneChanger* changer);
    // Releases mImageHandle; with 0 there is nothing to release.
    void Finalize() override;

protected:
    int mImageHandle;
    ISceneChanger* mSceneChanger;
};

#include "scene/scene_mgr.h"

SceneMgr::SceneMgr(SceneFactory createScene)
    : createScene_(createScene), mScene(createScene(SceneId::Title, this)),
      mNextScene(SceneId::None) {}

// The last scene is not finalised: the platform's shutdown releases what it
// holds. The object itself is only two fields and goes with the manager.
SceneMgr::~SceneMgr() { delete mScene; }

// Only the six ids exist; anything else withdraws, like None.
void SceneMgr::ChangeScene(SceneId id) {
    const bool known = id >= SceneId::Title && id <= SceneId::None;
    mNextScene = known ? id : SceneId::None;
}

void SceneMgr::Initialize() { mScene->Initialize(); }

void SceneMgr::Finalize() { mScene->Finalize(); }

void SceneMgr::Update() {
    if (mNextScene != SceneId::None) {
        mScene->Finalize();
        delete mScene;
        mScene = createScene_(mNextScene, this);
        // Cleared before the new scene starts, so a request it makes in its
        // Initialize or first Update waits for the next frame.
        mNextScene = SceneId::None;
        mScene->Initialize();
    }
    mScene->Update();
}

void SceneMgr::Draw() { mScene->Draw(); }

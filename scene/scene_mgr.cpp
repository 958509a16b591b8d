#include "scene/scene_mgr.h"

#include "game/s_game.h"
#include "scene/placeholder_scenes.h"
#include "scene/s_load.h"
#include "scene/s_title.h"

namespace {

BaseScene* CreateScene(SceneId id, ISceneChanger* changer) {
    switch (id) {
    case SceneId::Title: return new S_Title(changer);
    case SceneId::Load: return new S_Load(changer);
    case SceneId::Game: return new S_Game(changer);
    case SceneId::End: return new S_End(changer);
    case SceneId::Config: return new S_Config(changer);
    case SceneId::None: break;
    }
    return nullptr;
}

}  // namespace

SceneMgr::SceneMgr() : mScene(new S_Title(this)), mNextScene(SceneId::None) {}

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
        mScene = CreateScene(mNextScene, this);
        // Cleared before the new scene starts, so a request it makes in its
        // Initialize or first Update waits for the next frame.
        mNextScene = SceneId::None;
        mScene->Initialize();
    }
    mScene->Update();
}

void SceneMgr::Draw() { mScene->Draw(); }

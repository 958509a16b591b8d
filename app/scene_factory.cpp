/*
 * Each call allocates a new scene and keeps no pointer to it, so its lifetime rests with whoever
 * asked.
 */
#include "app/scene_factory.h"

#include "game/s_game.h"
#include "scene/placeholder_scenes.h"
#include "scene/s_load.h"
#include "scene/s_title.h"

BaseScene* CreateScene(SceneId id, ISceneChanger* changer) {
    switch (id) {
    case SceneId::Title: return new S_Title(changer);
    case SceneId::Load: return new S_Load(changer);
    case SceneId::Game: return new S_Game(changer);
    case SceneId::End: return new S_End(changer);
    case SceneId::Config: return new S_Config(changer);
    case SceneId::None: break;
    }
    // None and an id without a case both end here.
    return nullptr;
}

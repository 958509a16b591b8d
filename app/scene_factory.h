// The one place that knows every scene: the scene manager asks it for the
// scene an id names.
#pragma once

#include "scene/base_scene.h"

// A new scene for `id`, reporting to `changer`; null for SceneId::None.
BaseScene* CreateScene(SceneId id, ISceneChanger* changer);

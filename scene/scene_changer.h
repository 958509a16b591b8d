// How a scene asks for the next one. Scenes never replace themselves: the
// manager carries the request out at the start of its next Update.
#pragma once

#include <cstdint>

enum class SceneId : int32_t { Title = 0, Load = 1, Game = 2, End = 3, Config = 4, None = 5 };

class ISceneChanger {
public:
    virtual ~ISceneChanger() = 0;
    virtual void ChangeScene(SceneId id) = 0;
};

inline ISceneChanger::~ISceneChanger() {}

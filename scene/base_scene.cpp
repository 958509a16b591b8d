/*
 * Holds a scene's picture handle, from 0 until Finalize releases it.
 */
#include "scene/base_scene.h"

#include "platform/platform.h"

BaseScene::BaseScene(ISceneChanger* changer) : mImageHandle(0), mSceneChanger(changer) {}

void BaseScene::Finalize() {
    platform::ReleasePicture(mImageHandle);
}

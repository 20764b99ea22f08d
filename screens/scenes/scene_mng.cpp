/*
 * ChangeScene starts a scene at once. SwitchScene starts the pending next scene only when it is a
 * different object from the current one.
 */
#include "screens/scenes/scene_mng.h"

#include "screens/effects/create_select_config_window_effect.h"
#include "screens/scenes/scene.h"

SceneMng::SceneMng() = default;

SceneMng::~SceneMng() = default;

void SceneMng::ChangeScene(Vosh::sp<Scene> scene) {
    currentScene = scene;
    // Making the scene next as well keeps SwitchScene from starting it a second time.
    nextScene = scene;
    currentScene->Start();
    // Each started scene queues a new icon bar.
    new CreateSelectConfigWindowEffect();
}

void SceneMng::SwitchScene() {
    if (!currentScene || !nextScene || currentScene.Get() == nextScene.Get()) {
        return;
    }
    currentScene = nextScene;
    currentScene->Start();
    new CreateSelectConfigWindowEffect();
}

// The current scene and the next one, switched at the frame's scene step.
#pragma once

#include "engine/vosh_sp.h"

class Scene;

// Holds the current scene and the next one; a next scene that is another object than the
// current one is started by the frame's scene switch.
class SceneMng {
  public:
    SceneMng();
    SceneMng(const SceneMng&) = delete;
    SceneMng& operator=(const SceneMng&) = delete;
    // Releases the next scene, then the current one.
    virtual ~SceneMng();

    // Makes the scene current and next, starts it and asks for its icon bar.
    void ChangeScene(Vosh::sp<Scene> scene);
    // The frame's switch, after the effect pass: starts the next scene when it is set and is
    // another object than the current one; its icon bar opens in the next effect pass.
    void SwitchScene();

    Vosh::sp<Scene> currentScene;
    Vosh::sp<Scene> nextScene;
};

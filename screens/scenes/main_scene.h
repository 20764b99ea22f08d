// The investigation scene: the main window and, on a first visit, the start conversation.
#pragma once

#include "screens/scenes/scene.h"

// The investigation: the main window, and the start conversation on a game's first visit.
class MainScene : public Scene {
  public:
    void Start() override;
};

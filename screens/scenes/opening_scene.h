// The opening scene: the opening story over its background and music.
#pragma once

#include "screens/scenes/scene.h"

// The opening story: its lines in a story window over the story background, with B004.
class OpeningScene : public Scene {
  public:
    void Start() override;
};

// The ending scene: the ending story over its background and music.
#pragma once

#include "screens/scenes/scene.h"

// The ending story: its lines in a story window over the story background, with B005.
class EndingScene : public Scene {
  public:
    void Start() override;
};

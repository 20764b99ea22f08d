// The opening story; once read, it leads to the investigation.
#pragma once

#include "screens/windows/story_window.h"

// The opening story; once read and faded out, it leads to the investigation.
class OpeningStoryWindow : public StoryWindow {
  public:
    void Draw() override;
};

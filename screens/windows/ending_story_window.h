// The ending story; once read, it hands the closing words to the message box.
#pragma once

#include "screens/windows/story_window.h"

// The ending story; once read and faded out, it hands the closing words to the message box
// that ends the program.
class EndingStoryWindow : public StoryWindow {
  public:
    void Draw() override;
};

// Base of the opening and the ending story windows.
#pragma once

#include <vector>

#include "engine/vosh_sp.h"
#include "screens/windows/window.h"

class Object;

// Base of the opening and the ending story windows: a full-screen window whose objects are the
// story's lines, first = the line on screen; once the last has been read it fades out.
class StoryWindow : public Window {
  public:
    StoryWindow();

    // Every click goes to the line on screen, wherever the cursor is.
    void OnLeftClick() override;
    // Appends the lines, in order.
    virtual void AddObjects(std::vector<Vosh::sp<Object>>& lines);

    bool closing = false;

  protected:
    // The background, then the line on screen; starts the fade-out when no line is left.
    // True once that fade-out has ended, when the story is over.
    bool DrawStory();
};

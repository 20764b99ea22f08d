// The conversation lines, one after another, over the whole screen.
#pragma once

#include "screens/windows/window.h"

// The conversation lines shown one after another over the whole screen; a click goes to the
// first line wherever the cursor is, and the window closes itself once every line is read.
class ConversationWindow : public Window {
  public:
    ConversationWindow();

    void Draw() override;
    void OnLeftClick() override;
};

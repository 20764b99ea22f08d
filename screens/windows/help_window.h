// The help page: how to play, closed by a right click.
#pragma once

#include "screens/windows/window.h"

// The help page over the whole screen: five lines on how to play, closed by a right click.
class HelpWindow : public Window {
  public:
    HelpWindow();

    void OnRightClick() override;
};

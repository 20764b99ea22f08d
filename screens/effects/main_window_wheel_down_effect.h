// The command that scrolls the open source list down.
#pragma once

#include "screens/effects/effect.h"

// The wheel turned towards the user over the main window: scrolls the open source list down.
class MainWindowWheelDownEffect : public Effect {
  public:
    void Execute() override;
};

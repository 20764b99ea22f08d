// The command that scrolls the open source list up.
#pragma once

#include "screens/effects/effect.h"

// The wheel turned away from the user over the main window: scrolls the open source list up.
class MainWindowWheelUpEffect : public Effect {
  public:
    void Execute() override;
};

// A right click's command on the main window: closes the open source window.
#pragma once

#include "screens/effects/effect.h"

// A right click on the main window: closes the source window when one is open.
class RightClickMainWindowEffect : public Effect {
  public:
    void Execute() override;
};

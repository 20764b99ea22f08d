// The help icon's command: the help window opens.
#pragma once

#include "screens/effects/effect.h"

// Opens the help window.
class CreateHelpWindowEffect : public Effect {
  public:
    void Execute() override;
};

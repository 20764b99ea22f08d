// The settings icon's command: the settings window opens, unless it is open already.
#pragma once

#include "screens/effects/effect.h"

// Opens the settings window unless one is open.
class CreateConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

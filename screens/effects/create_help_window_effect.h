#pragma once

#include "screens/effects/effect.h"

// Opens the help window.
class CreateHelpWindowEffect : public Effect {
  public:
    void Execute() override;
};

// The command that closes the help window.
#pragma once

#include "screens/effects/effect.h"

// Closes the help window.
class RemoveHelpWindowEffect : public Effect {
  public:
    void Execute() override;
};

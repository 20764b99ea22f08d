// The command that closes the settings window.
#pragma once

#include "screens/effects/effect.h"

// Closes the settings window.
class RemoveConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

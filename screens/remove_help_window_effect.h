#pragma once

#include "screens/effect.h"

// Closes the help window.
class RemoveHelpWindowEffect : public Effect {
  public:
    void Execute() override;
};

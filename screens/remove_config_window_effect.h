#pragma once

#include "screens/effect.h"

// Closes the settings window.
class RemoveConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

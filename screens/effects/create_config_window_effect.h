#pragma once

#include "screens/effects/effect.h"

// Opens the settings window unless one is open.
class CreateConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

// The command that asks whether to rest until tomorrow.
#pragma once

#include "screens/effects/effect.h"

// Asks whether to rest until tomorrow.
class CreateCheckYesNoDayProgressEffect : public Effect {
  public:
    void Execute() override;
};

// The command that switches the combination hint on or off.
#pragma once

#include "screens/effects/effect.h"

// Switches the combination hint on or off.
class ChangeEasyModeEffect : public Effect {
  public:
    explicit ChangeEasyModeEffect(bool on);

    void Execute() override;

    bool on;
};

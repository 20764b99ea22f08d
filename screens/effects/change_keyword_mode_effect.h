// The command that switches the keyword hint on or off.
#pragma once

#include "screens/effects/effect.h"

// Switches the keyword hint on or off.
class ChangeKeywordModeEffect : public Effect {
  public:
    explicit ChangeKeywordModeEffect(bool on);

    void Execute() override;

    bool on;
};

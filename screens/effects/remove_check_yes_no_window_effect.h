#pragma once

#include "screens/effects/effect.h"

// Cancels the question: closes it and drops the source window's last choice.
class RemoveCheckYesNoWindowEffect : public Effect {
  public:
    void Execute() override;
};

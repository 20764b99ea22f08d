// The command that cancels a question and drops the last source choice.
#pragma once

#include "screens/effects/effect.h"

// Cancels the question: closes it and drops the source window's last choice.
class RemoveCheckYesNoWindowEffect : public Effect {
  public:
    void Execute() override;
};

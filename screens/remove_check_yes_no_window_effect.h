#pragma once

#include "screens/effect.h"

// Cancels the question: closes it and drops the source window's last choice.
class RemoveCheckYesNoWindowEffect : public Effect {
  public:
    void Execute() override;
};

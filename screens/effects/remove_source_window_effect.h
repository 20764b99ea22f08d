// The command that closes the source window and unmarks the categories.
#pragma once

#include "screens/effects/effect.h"

// Closes the source window with its choices and unmarks the categories.
class RemoveSourceWindowEffect : public Effect {
  public:
    void Execute() override;
};

// The command that opens the icon bar of a scene that has just started.
#pragma once

#include "screens/effects/effect.h"

// Opens the icon bar of the scene that has just started.
class CreateSelectConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

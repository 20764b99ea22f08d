#pragma once

#include "screens/effects/effect.h"

// Opens the icon bar of the scene that has just started.
class CreateSelectConfigWindowEffect : public Effect {
  public:
    void Execute() override;
};

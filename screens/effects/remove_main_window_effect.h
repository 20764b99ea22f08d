// The command that ends the investigation once the case is solved.
#pragma once

#include "screens/effects/effect.h"

// Ends the investigation after the case is solved: the ending story becomes the next scene.
class RemoveMainWindowEffect : public Effect {
  public:
    void Execute() override;
};

// The command that ends the opening story and starts the investigation.
#pragma once

#include "screens/effects/effect.h"

// Ends the opening story: the investigation becomes the next scene.
class RemoveOpeningStoryWindowEffect : public Effect {
  public:
    void Execute() override;
};

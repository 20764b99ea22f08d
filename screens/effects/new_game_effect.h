// The command that resets the game state and starts the opening story.
#pragma once

#include "screens/effects/effect.h"

// Starts a new game at once: the game state is reset and the opening story begins.
class NewGameEffect : public Effect {
  public:
    void Execute() override;
};

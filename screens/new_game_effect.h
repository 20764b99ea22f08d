#pragma once

#include "screens/effect.h"

// Starts a new game at once: the game state is reset and the opening story begins.
class NewGameEffect : public Effect {
  public:
    void Execute() override;
};

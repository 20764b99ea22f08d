// The command that asks for a save file and loads it.
#pragma once

#include "screens/effects/effect.h"

// Asks for a save file and loads it.
class OpenLoadFileDialogue : public Effect {
  public:
    void Execute() override;
};

// The command that asks for a file name and saves the game there.
#pragma once

#include "screens/effects/effect.h"

// Asks for a file name and saves the game there.
class OpenSaveFileDialogue : public Effect {
  public:
    void Execute() override;
};

#pragma once

#include "screens/effect.h"

// Asks for a file name and saves the game there.
class OpenSaveFileDialogue : public Effect {
  public:
    void Execute() override;
};

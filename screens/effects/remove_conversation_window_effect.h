// The command that closes the conversation and returns to the investigation music.
#pragma once

#include "screens/effects/effect.h"

// Closes the conversation window and returns to the investigation music.
class RemoveConversationWindowEffect : public Effect {
  public:
    void Execute() override;
};

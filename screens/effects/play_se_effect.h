// A sound effect played in the effect pass rather than at the moment it was asked for.
#pragma once

#include "screens/effects/effect.h"

// Plays a sound by its id in the effect pass.
class PlaySEEffect : public Effect {
  public:
    explicit PlaySEEffect(int soundId);
    void Execute() override;

  private:
    int soundId_;
};

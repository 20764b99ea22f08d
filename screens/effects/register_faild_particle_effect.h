// The burst and the sound of a failed deduction.
#pragma once

#include "screens/effects/effect.h"

// The burst and the sound of a failing deduction, at the cursor.
class RegisterFaildParticleEffect : public Effect {
  public:
    void Execute() override;
};

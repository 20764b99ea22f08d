// The burst and the sound of a successful deduction.
#pragma once

#include "screens/effects/effect.h"

// The burst and the sound of a succeeding deduction, at the cursor.
class RegisterSuccessParticleEffect : public Effect {
  public:
    void Execute() override;
};

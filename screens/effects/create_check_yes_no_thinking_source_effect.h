// The command that asks whether to deduce with the two chosen sources.
#pragma once

#include <cstdint>

#include "screens/effects/effect.h"

// Two sources were chosen: a pair tried before gets a stock answer and loses its second choice;
// any other pair is asked about as a deduction.
class CreateCheckYesNoThinkingSourceEffect : public Effect {
  public:
    CreateCheckYesNoThinkingSourceEffect(std::int32_t sourceA, std::int32_t sourceB);

    void Execute() override;

  private:
    std::int32_t sourceA_;
    std::int32_t sourceB_;
};

// A row click's command: its source becomes a choice of the source window.
#pragma once

#include <cstdint>

#include "screens/effects/effect.h"

// A row was clicked: its source becomes a choice of the open source window.
class SetSelectSourceIDEffect : public Effect {
  public:
    explicit SetSelectSourceIDEffect(std::int32_t sourceId);

    void Execute() override;

  private:
    std::int32_t sourceId_;
};

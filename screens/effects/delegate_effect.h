// The command that runs a button's callbacks in list order.
#pragma once

#include <vector>

#include "engine/vosh_sp.h"
#include "screens/effects/effect.h"

class DelegateBase;

// Runs a button's callbacks in list order; its own copies keep them alive while they close the
// window that held the button.
class DelegateEffect : public Effect {
  public:
    explicit DelegateEffect(const std::vector<Vosh::sp<DelegateBase>>& delegates);
    ~DelegateEffect() override;

    void Execute() override;

  private:
    std::vector<Vosh::sp<DelegateBase>> delegates_;
};

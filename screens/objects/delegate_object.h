// A text button whose click runs its callbacks in the effect pass.
#pragma once

#include <vector>

#include "engine/vosh_sp.h"
#include "screens/objects/clickable_string_object.h"

class DelegateBase;

// A text button whose click runs its list of callbacks, in order, in the effect pass.
class DelegateObject : public ClickableStringObject {
  public:
    ~DelegateObject() override;

    void OnLeftClick(double ox, double oy) override;

    std::vector<Vosh::sp<DelegateBase>> delegates;
};

// The "ON" choice of the combination hint in the settings window.
#pragma once

#include "screens/objects/clickable_string_object.h"

// The "ON" choice of the combination hint.
class EasyModeOnObject : public ClickableStringObject {
  public:
    void Draw(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;
};

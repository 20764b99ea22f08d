// The "ON" choice of the keyword hint in the settings window.
#pragma once

#include "screens/objects/clickable_string_object.h"

// The "ON" choice of the keyword hint.
class KeywordModeOnObject : public ClickableStringObject {
  public:
    void Draw(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;
};

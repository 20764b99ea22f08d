// A text-speed choice of the settings window.
#pragma once

#include "screens/objects/clickable_string_object.h"

// A text-speed choice of the settings window: sets the typewriter's frames per character.
class TextSpeedConfigObject : public ClickableStringObject {
  public:
    explicit TextSpeedConfigObject(int value);

    void Draw(double ox, double oy) override;
    void OnLeftClick(double ox, double oy) override;

    int value;
};

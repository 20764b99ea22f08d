// A line of text the cursor can pick, in its hover colour; base of text buttons.
#pragma once

#include "screens/objects/string_object.h"

// A pickable line of text, drawn in its hover colour under the cursor; base of text buttons.
class ClickableStringObject : public StringObject {
  public:
    ClickableStringObject();

    void DrawHovered(double ox, double oy) override;
};

// One line of text, drawn literally in its colour.
#pragma once

#include <string>

#include "screens/objects/object.h"

// One line of text, drawn literally in its colour.
class StringObject : public Object {
  public:
    StringObject();

    void Draw(double ox, double oy) override;

    void SetText(std::string newText, int font, int color, int hoverColor);
    std::string GetText();
    void FitSize();
};

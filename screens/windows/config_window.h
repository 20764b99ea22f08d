// The settings window: text speed, volume, the two hints and a new game.
#pragma once

#include "screens/windows/window.h"

class StringObject;

// The settings window over the whole screen: text speed, volume, the two hints and a new game;
// closed by a right click anywhere.
class ConfigWindow : public Window {
  public:
    ConfigWindow();

    void OnRightClick() override;

  private:
    // Sets the text of a text object, places it and adds it to the window; a fitted text gets
    // its measured size, so that it can be clicked.
    void AddText(StringObject* object, const char* text, double left, double top, int font,
                 int hoverColor, bool fitted);
};

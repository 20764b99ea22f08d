// The icon bar at the top right corner: settings, and save, load and help.
#pragma once

#include "screens/windows/window.h"

// The icon bar at the top right corner: the settings icon, and with the full set also the save,
// load and help icons.
class SelectConfigWindow : public Window {
  public:
    // Without the full set, as in the story scenes, the bar holds the settings icon alone.
    explicit SelectConfigWindow(bool full = false);
};

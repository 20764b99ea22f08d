// The settings icon of the icon bar.
#pragma once

#include "screens/objects/icon_object.h"

// The settings icon: opens the settings window.
class ConfigObject : public IconObject {
  public:
    void OnLeftClick(double ox, double oy) override;
};

// The help icon of the icon bar.
#pragma once

#include "screens/objects/icon_object.h"

// The help icon: opens the help window.
class HelpObject : public IconObject {
  public:
    void OnLeftClick(double ox, double oy) override;
};

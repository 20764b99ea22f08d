// The save icon of the icon bar.
#pragma once

#include "screens/objects/icon_object.h"

// The save icon: opens the save dialog unless a conversation or source window is open.
class SaveObject : public IconObject {
  public:
    void OnLeftClick(double ox, double oy) override;
};

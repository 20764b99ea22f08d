// The load icon of the icon bar.
#pragma once

#include "screens/objects/icon_object.h"

// The load icon: opens the load dialog unless a conversation or source window is open.
class LoadObject : public IconObject {
  public:
    void OnLeftClick(double ox, double oy) override;
};

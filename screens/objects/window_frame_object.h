// The frame image stretched over a rectangle.
#pragma once

#include "screens/objects/graph_object.h"

// The window-frame image stretched over the object's rectangle.
class WindowFrameObject : public GraphObject {
  public:
    WindowFrameObject();

    void Draw(double ox, double oy) override;
};

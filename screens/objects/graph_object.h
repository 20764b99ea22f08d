// An image drawn at the object's position.
#pragma once

#include "screens/objects/object.h"

// An image at the object's position.
class GraphObject : public Object {
  public:
    GraphObject();

    void Draw(double ox, double oy) override;
};

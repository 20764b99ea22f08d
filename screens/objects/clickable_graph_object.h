// An image that the cursor can pick.
#pragma once

#include "screens/objects/graph_object.h"

// A pickable image; its creator puts its own image in place of the frame image.
class ClickableGraphObject : public GraphObject {
  public:
    ClickableGraphObject();
};

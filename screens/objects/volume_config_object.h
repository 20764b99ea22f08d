// The volume slider of the settings window.
#pragma once

#include "screens/objects/clickable_graph_object.h"

// The volume slider of the settings window: the knob follows the cursor while it is dragged,
// one pixel per volume step.
class VolumeConfigObject : public ClickableGraphObject {
  public:
    VolumeConfigObject();

    void Draw(double ox, double oy) override;
    void DrawHovered(double ox, double oy) override;
    void OnDragStart(double ox, double oy) override;
    void OnDrag(double ox, double oy) override;
};

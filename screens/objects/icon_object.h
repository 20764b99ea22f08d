// Base of the icon bar's icons: larger under the cursor, named in the tooltip.
#pragma once

#include "screens/objects/clickable_graph_object.h"

// An icon of the icon bar: drawn larger under the cursor, with its name in the tooltip.
class IconObject : public ClickableGraphObject {
  public:
    IconObject();

    void DrawHovered(double ox, double oy) override;
};

// True while a conversation or a source window is open: saving and loading are refused then.
bool IsSaveOrLoadRefused();

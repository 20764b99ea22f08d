/*
 * An image object: the constructor gives it a position and an image handle of 0 for subclasses to
 * overwrite.
 */
#include "screens/objects/graph_object.h"

#include "kit/kit.h"
#include "screens/position.h"

GraphObject::GraphObject() {
    position.Reset(new Position());
    image.Reset(new int(0));
}

void GraphObject::Draw(double ox, double oy) {
    // Position and offset are truncated separately, so x 10.7 with ox 0.6 gives 10, not 11.
    DrawImageAt(static_cast<int>(position->x) + static_cast<int>(ox),
                static_cast<int>(position->y) + static_cast<int>(oy), *image, 1);
}

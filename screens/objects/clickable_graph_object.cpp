/*
 * Gives the image a size holder and the frame image as a default, and makes it pickable.
 */
#include "screens/objects/clickable_graph_object.h"

#include "engine/graph_mng.h"
#include "screens/position.h"

ClickableGraphObject::ClickableGraphObject() {
    size.Reset(new Position());
    *image = GraphMng::GetInstance().windowFrame;
    pickable = true;
}

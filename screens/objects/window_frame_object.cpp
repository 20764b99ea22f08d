/*
 * Stretches the window-frame image over the rectangle that starts at position plus offset and
 * extends by size.
 */
#include "screens/objects/window_frame_object.h"

#include "engine/graph_mng.h"
#include "kit/kit.h"
#include "screens/position.h"

WindowFrameObject::WindowFrameObject() {
    // GraphObject creates only the position, so the size is created here before the image handle
    // is set through GraphObject's pointer.
    size.Reset(new Position());
    *image = GraphMng::GetInstance().windowFrame;
}

void WindowFrameObject::Draw(double ox, double oy) {
    const int left = static_cast<int>(ox) + static_cast<int>(position->x);
    const int top = static_cast<int>(oy) + static_cast<int>(position->y);
    DrawImageStretched(left, top, left + static_cast<int>(size->x), top + static_cast<int>(size->y),
                       *image, 1);
}

#pragma once

#include "canvas.h"

namespace genimages {

// The story background: the town of Quenmoor on its moor at night, in mist (800 x 600).
void DrawMoorAtNight(Canvas& canvas);
// The investigation background: the prosecutor's study at night (800 x 600).
void DrawStudy(Canvas& canvas);

}  // namespace genimages

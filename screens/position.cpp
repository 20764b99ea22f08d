/*
 * Tests a point against a rectangle by walking its four corners in order. The point is rejected
 * when it lies on the negative side of any edge's cross product, so a point on an edge counts as
 * inside.
 */
#include "screens/position.h"

#include <array>

bool IsPointInRectangle(double left, double top, double width, double height, double pointX,
                        double pointY) {
    if (width == 0.0 || height == 0.0) {
        return false;
    }
    const std::array<Position, 4> corners{
        {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}}};
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Position& from = corners[index];
        const Position& to = corners[(index + 1) % corners.size()];
        const double cross =
            (to.x - from.x) * (pointY - from.y) - (to.y - from.y) * (pointX - from.x);
        // Take the rectangle 0,0,10,10 and the point 5,5. The first edge gives 10*5 = 50, and no
        // edge gives a negative value.
        if (cross < 0.0) {
            return false;
        }
    }
    return true;
}

// Points and sizes in pixels, and the point-in-rectangle test.
#pragma once

// A point or a size (x is the width, y the height), in pixels.
struct Position {
    double x = 0.0;
    double y = 0.0;
};

// True when the point lies in the rectangle, edges included; a zero width or height is no
// rectangle.
bool IsPointInRectangle(double left, double top, double width, double height, double pointX,
                        double pointY);

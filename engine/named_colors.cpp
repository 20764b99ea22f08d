/*
 * Holds the named colours as plain ints, all 0 until InitColors fills them from MakeColour;
 * anything drawn with them before that call uses 0.
 */
#include "engine/named_colors.h"

#include "kit/kit.h"

namespace NamedColors {
int white = 0;
int black = 0;
int blue = 0;
int red = 0;
int green = 0;
int yellow = 0;
int navy = 0;
int darkGreen = 0;
int grey = 0;
int lightBlue = 0;
int lightRed = 0;
int orange = 0;
int lightGreen = 0;
}  // namespace NamedColors

namespace {

int Colour(int red, int green, int blue) {
    return static_cast<int>(MakeColour(red, green, blue));
}

}  // namespace

// Each value is the kit's colour for the given red, green and blue, from 0 to 250 here, cast to
// int.
void InitColors() {
    NamedColors::white = Colour(250, 250, 250);
    NamedColors::black = Colour(0, 0, 0);
    NamedColors::blue = Colour(100, 100, 250);
    NamedColors::red = Colour(250, 100, 100);
    NamedColors::green = Colour(100, 250, 100);
    NamedColors::yellow = Colour(250, 250, 100);
    NamedColors::navy = Colour(0, 0, 100);
    NamedColors::darkGreen = Colour(25, 112, 25);
    NamedColors::grey = Colour(150, 150, 150);
    NamedColors::lightBlue = Colour(84, 181, 239);
    NamedColors::lightRed = Colour(244, 104, 64);
    NamedColors::orange = Colour(245, 163, 95);
    NamedColors::lightGreen = Colour(132, 225, 148);
}

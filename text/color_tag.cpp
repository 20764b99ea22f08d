/*
 * Gives a colour tag the colour value it stores.
 */
#include "text/color_tag.h"

int ColorTag::GetColor() const {
    return color;
}

/*
 * Gives a line-break tag the colour value 0.
 */
#include "text/br_tag.h"

int BRTag::GetColor() const {
    return 0;
}

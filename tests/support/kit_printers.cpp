/*
 * Lets gtest print ScreenSettings readably; gtest finds PrintTo by argument-dependent lookup,
 * which is why it sits in namespace kit.
 */
#include "tests/support/kit_printers.h"

namespace kit {

// The bool fields print as 1 or 0, since no boolalpha is set.
void PrintTo(const ScreenSettings& settings, std::ostream* out) {
    *out << "{windowed " << settings.windowed << ", " << settings.width << "x" << settings.height
         << "x" << settings.colourBits << " at " << settings.refreshRate << " Hz, at ("
         << settings.x << ", " << settings.y << "), log " << settings.logEnabled << ", title \""
         << settings.title << "\", resizable " << settings.resizable << ", scaled "
         << settings.scalePicture << "}";
}

}  // namespace kit

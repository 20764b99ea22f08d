/*
 * Holds the six font handles and maps a handle back to its size.
 */
#include "engine/font_handles.h"

namespace FontHandles {
int font12 = 0;
int font14 = 0;
int font18 = 0;
int font24 = 0;
int font32 = 0;
int font64 = 0;
}  // namespace FontHandles

int GetFontSize(int font) {
    // The first match wins: before the handles are set all are 0, so GetFontSize(0) gives 12.
    if (font == FontHandles::font12) {
        return 12;
    }
    if (font == FontHandles::font14) {
        return 14;
    }
    if (font == FontHandles::font18) {
        return 18;
    }
    if (font == FontHandles::font24) {
        return 24;
    }
    if (font == FontHandles::font32) {
        return 32;
    }
    if (font == FontHandles::font64) {
        return 64;
    }
    return 0;
}

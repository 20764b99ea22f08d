/*
 * Text objects become pickable on construction. Under the cursor, they draw at their position plus
 * the offset in the hover colour instead of their usual one.
 */
#include "screens/objects/clickable_string_object.h"

#include <cstdint>

#include "kit/kit.h"
#include "screens/position.h"
#include "text/via_string.h"

ClickableStringObject::ClickableStringObject() {
    pickable = true;
}

void ClickableStringObject::DrawHovered(double ox, double oy) {
    DrawTextWithFont(static_cast<int>(position->x) + static_cast<int>(ox),
                     static_cast<int>(position->y) + static_cast<int>(oy), text->text.c_str(),
                     static_cast<std::uint32_t>(text->hoverColor), text->font, 0, 0);
}

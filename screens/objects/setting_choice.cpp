/*
 * Draws a settings choice at its position plus the window offset. The text is yellow when the
 * caller says its value is in force, and in the text's normal colour otherwise.
 */
#include "screens/objects/setting_choice.h"

#include <cstdint>

#include "engine/named_colors.h"
#include "kit/kit.h"
#include "screens/objects/string_object.h"
#include "screens/position.h"
#include "text/via_string.h"

void DrawSettingChoice(StringObject& choice, double ox, double oy, bool current) {
    // The text's hover colour is never read here, only its normal colour.
    const int color = current ? NamedColors::yellow : choice.text->color;
    DrawTextWithFont(static_cast<int>(choice.position->x) + static_cast<int>(ox),
                     static_cast<int>(choice.position->y) + static_cast<int>(oy),
                     choice.text->text.c_str(), static_cast<std::uint32_t>(color),
                     choice.text->font, 0, 0);
}

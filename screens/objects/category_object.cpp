/*
 * A category entry draws in yellow while marked and in its own text colour otherwise. A click
 * queues the source-window command along with this entry, and SetSelected moves the entry between
 * its two left positions.
 */
#include "screens/objects/category_object.h"

#include <cstdint>

#include "engine/named_colors.h"
#include "kit/kit.h"
#include "screens/effects/create_source_window_effect.h"
#include "screens/position.h"
#include "text/via_string.h"

CategoryObject::CategoryObject() = default;

CategoryObject::~CategoryObject() = default;

void CategoryObject::Draw(double ox, double oy) {
    const int color = selected_ ? NamedColors::yellow : text->color;
    DrawTextWithFont(static_cast<int>(position->x) + static_cast<int>(ox),
                     static_cast<int>(position->y) + static_cast<int>(oy), text->text.c_str(),
                     static_cast<std::uint32_t>(color), text->font, 0, 0);
}

void CategoryObject::OnLeftClick(double, double) {
    new CreateSourceWindowEffect(GetText(), this);
}

void CategoryObject::SetSelected(bool selected) {
    selected_ = selected;
    // Marking moves the entry from x 25 to x 100; unmarking puts it back at 25.
    position->x = selected ? kMarkedLeft : kLeft;
}

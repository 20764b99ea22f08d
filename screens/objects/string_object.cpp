/*
 * A single line of text: the constructor creates its position, size and text so that later calls
 * can dereference them. Draw writes the text in its normal colour, and FitSize sets the size, and
 * with it the hit area, from the font and the measured text.
 */
#include "screens/objects/string_object.h"

#include <cstdint>
#include <utility>

#include "engine/font_handles.h"
#include "kit/kit.h"
#include "screens/position.h"
#include "text/via_string.h"

StringObject::StringObject() {
    position.Reset(new Position());
    size.Reset(new Position());
    text.Reset(new ViaString());
}

void StringObject::Draw(double ox, double oy) {
    DrawTextWithFont(static_cast<int>(position->x) + static_cast<int>(ox),
                     static_cast<int>(position->y) + static_cast<int>(oy), text->text.c_str(),
                     static_cast<std::uint32_t>(text->color), text->font, 0, 0);
}

// Leaves size alone: call FitSize afterwards, or the hit area keeps the old text's extent.
void StringObject::SetText(std::string newText, int font, int color, int hoverColor) {
    text->text = std::move(newText);
    text->font = font;
    text->color = color;
    text->hoverColor = hoverColor;
}

std::string StringObject::GetText() {
    return text->text;
}

void StringObject::FitSize() {
    size->y = GetFontSize(text->font);
    size->x = MeasureFormattedText(text->font, text->text.c_str());
}

/*
 * Default behaviour for window objects: every hook does nothing, nothing is finished or selected,
 * and there is no source, so subclasses override only what they use. HitTest tests the cursor
 * against position and size shifted by the window offset.
 */
#include "screens/objects/object.h"

#include "engine/mouse.h"
#include "model/source.h"
#include "screens/position.h"
#include "text/via_string.h"

Object::Object() = default;

Object::~Object() = default;

void Object::Draw(double, double) {}

void Object::DrawHovered(double, double) {}

void Object::OnLeftClick(double, double) {}

void Object::OnRightClick(double, double) {}

bool Object::HitTest(double ox, double oy) {
    // Dereferences both position and size, which this constructor leaves unset; StringObject
    // creates both, while GraphObject creates only position.
    return IsPointInRectangle(position->x + ox, position->y + oy, size->x, size->y, mouseX, mouseY);
}

void Object::OnDragStart(double, double) {}

void Object::OnDrag(double, double) {}

void Object::OnDragEnd(double, double) {}

bool Object::IsFinished() {
    return false;
}

void Object::SetSelected(bool) {}

bool Object::IsSelected() {
    return false;
}

Vosh::sp<Source> Object::GetSource() {
    return Vosh::sp<Source>();
}

void Object::DrawDetail() {}

void Object::ResetDetail() {}

bool IsClosingMarkAt(const std::string& text, unsigned position) {
    const std::size_t first = position;
    // Two bytes are needed from position: with a 5-byte text and position 4, 5 < 6 and the result
    // is false.
    if (text.size() < first + 2) {
        return false;
    }
    // Read as unsigned so that bytes of 0x80 and above compare with the constants as positive
    // values.
    const auto lead = static_cast<unsigned char>(text[first]);
    const auto trail = static_cast<unsigned char>(text[first + 1]);
    return lead == 0x81 && (trail == 0x41 || trail == 0x42);
}

/*
 * Routes the frame's mouse event to one window: the topmost non-fading window under the cursor, or
 * during a drag the window the drag started in. It keeps the hovered object and the dragging flag
 * between frames. Both are cleared when the button state shows a drag ended without a drop.
 */
#include "engine/input_mng.h"

#include "engine/mouse.h"
#include "screens/objects/object.h"
#include "screens/windows/window.h"
#include "screens/windows/window_list.h"

namespace {

// Button states in which no drag is in progress: a drag that ended without its drop reaching
// the dispatcher (released while its window faded, right button or wheel during the drag).
bool DragHasEnded() {
    return mouseEvent != MouseEvent::kDrop &&
           (buttonState == ButtonState::kNone || buttonState == ButtonState::kLeft ||
            buttonState == ButtonState::kRight);
}

void Deliver(Window& target, int event) {
    switch (event) {
        case MouseEvent::kLeftClick:
            target.OnLeftClick();
            break;
        case MouseEvent::kRightClick:
            target.OnRightClick();
            break;
        case MouseEvent::kDragStart:
            target.OnDragStart();
            break;
        case MouseEvent::kDragMove:
            target.OnDrag();
            break;
        case MouseEvent::kDrop:
            target.OnDragEnd();
            break;
        default:
            break;
    }
}

}  // namespace

InputMng& InputMng::GetInstance() {
    static InputMng instance;
    return instance;
}

InputMng::~InputMng() = default;

void InputMng::Dispatch() {
    // Clearing a lost drag first lets the target be picked afresh below.
    if (dragging && DragHasEnded()) {
        dragging = false;
        targetWindow.Reset(nullptr);
        hoveredObject.Reset(nullptr);
    }
    if (windowList->drawOrder.empty()) {
        return;
    }
    if (!dragging) {
        hoveredObject.Reset(nullptr);
    }
    if (!FindTargetWindow()) {
        return;
    }
    // The local copy keeps the target for the rest of this dispatch even if a handler changes
    // targetWindow.
    const Vosh::sp<Window> target = targetWindow;
    if (mouseEvent == MouseEvent::kWheelUp) {
        target->OnWheelUp();
        return;
    }
    if (mouseEvent == MouseEvent::kWheelDown) {
        target->OnWheelDown();
        return;
    }
    if (!dragging) {
        hoveredObject = target->PickObject();
    }
    Deliver(*target, mouseEvent);
    if (mouseEvent == MouseEvent::kDragStart) {
        dragging = true;
    } else if (mouseEvent == MouseEvent::kDrop) {
        dragging = false;
    } else if (mouseEvent == MouseEvent::kNone && buttonState == ButtonState::kBoth) {
        targetWindow.Reset(nullptr);
        hoveredObject.Reset(nullptr);
        dragging = false;
    }
}

Vosh::sp<Object> InputMng::GetHoveredObject() {
    return hoveredObject;
}

bool InputMng::FindTargetWindow() {
    const std::vector<Vosh::sp<Window>>& order = windowList->drawOrder;
    // Example: with C drawn on top of B, a fading C under the cursor is passed over, and B takes
    // the event if the cursor is on it. While dragging, the target is kept and only its fading is
    // checked.
    for (std::size_t index = order.size(); index-- > 0;) {
        if (!dragging) {
            targetWindow = order[index]->IsMouseOver() ? order[index] : Vosh::sp<Window>();
        }
        if (targetWindow && !targetWindow->animating) {
            return true;
        }
    }
    return false;
}

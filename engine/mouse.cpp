/*
 * Turns the kit's cursor, buttons and wheel into one event per frame, keeping the button state
 * between frames. A left press then release is a left click; a left hold moved 3 units is a drag
 * start; further holding is a drag move, and release is a drop. UpdateMouseEvent must run once a
 * frame before the dispatcher reads mouseEvent.
 */
#include "engine/mouse.h"

#include <cstdlib>

#include "kit/kit.h"

int mouseX = 0;
int mouseY = 0;
int previousMouseX = 0;
int previousMouseY = 0;
int mouseEvent = MouseEvent::kNone;
int buttonState = ButtonState::kNone;
int previousButtonState = ButtonState::kNone;

namespace {

constexpr int kDragDistance = 3;

bool MovedEnoughToDrag() {
    return std::abs(mouseX - previousMouseX) >= kDragDistance ||
           std::abs(mouseY - previousMouseY) >= kDragDistance;
}

int ReadButtonState() {
    const int buttons = ReadMouseButtons();
    // A wheel notch outranks the buttons for that frame.
    const int notches = TakeWheelNotches(1);
    if (notches > 0) {
        return ButtonState::kWheelUp;
    }
    if (notches < 0) {
        return ButtonState::kWheelDown;
    }
    return buttons & (kMouseLeft | kMouseRight);
}

// The event of a frame that starts with the left button held alone.
void StepFromLeft(int state) {
    if (state == ButtonState::kNone) {
        mouseEvent = MouseEvent::kLeftClick;
    } else if (state == ButtonState::kLeft && MovedEnoughToDrag()) {
        mouseEvent = MouseEvent::kDragStart;
        state = ButtonState::kDragStarted;
    }
    buttonState = state;
}

void StepFromRight(int state) {
    if (state == ButtonState::kNone) {
        mouseEvent = MouseEvent::kRightClick;
    }
    buttonState = state;
}

void StepFromDrag(int state) {
    switch (state) {
        case ButtonState::kLeft:
            mouseEvent = MouseEvent::kDragMove;
            buttonState = ButtonState::kDragging;
            break;
        case ButtonState::kNone:
            mouseEvent = MouseEvent::kDrop;
            buttonState = ButtonState::kNone;
            break;
        case ButtonState::kRight:
            buttonState = ButtonState::kNone;
            break;
        default:
            // Another button during the drag (both held) cancels it without a drop; the next frame
            // then takes the plain state.
            buttonState = ButtonState::kDragCancelled;
            break;
    }
}

}  // namespace

void UpdateMouseEvent() {
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    mouseEvent = MouseEvent::kNone;
    UpdateMousePoint();
    previousButtonState = buttonState;
    const int state = ReadButtonState();
    // Wheel frames replace the button state, so a button held across a wheel notch starts over
    // without a click.
    if (state == ButtonState::kWheelUp || state == ButtonState::kWheelDown) {
        mouseEvent = state;
        buttonState = state;
        return;
    }
    switch (previousButtonState) {
        case ButtonState::kLeft:
            StepFromLeft(state);
            break;
        case ButtonState::kRight:
            StepFromRight(state);
            break;
        case ButtonState::kDragStarted:
        case ButtonState::kDragging:
            StepFromDrag(state);
            break;
        default:
            buttonState = state;
            break;
    }
}

void UpdateMousePoint() {
    ReadMousePosition(&mouseX, &mouseY);
}

void ResetMouseState() {
    mouseEvent = MouseEvent::kNone;
    buttonState = ButtonState::kNone;
}

// The mouse event machine: the frame's event, derived from the kit's cursor and buttons.
#pragma once

// The frame's mouse event codes.
namespace MouseEvent {
inline constexpr int kNone = 0;
inline constexpr int kLeftClick = 1;
inline constexpr int kRightClick = 2;
inline constexpr int kDragStart = 6;
inline constexpr int kDragMove = 7;
inline constexpr int kDrop = 9;
inline constexpr int kWheelUp = 10;
inline constexpr int kWheelDown = 11;
}  // namespace MouseEvent

// The button state the event machine keeps from frame to frame.
namespace ButtonState {
inline constexpr int kNone = 0;
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kBoth = 3;
inline constexpr int kDragStarted = 6;
inline constexpr int kDragging = 7;
inline constexpr int kDragCancelled = 8;
inline constexpr int kWheelUp = 10;
inline constexpr int kWheelDown = 11;
}  // namespace ButtonState

// Cursor in picture coordinates, this frame and the frame before.
extern int mouseX;
extern int mouseY;
extern int previousMouseX;
extern int previousMouseY;
// The frame's MouseEvent code.
extern int mouseEvent;
extern int buttonState;
extern int previousButtonState;

// Reads the cursor, the buttons and the wheel and derives the frame's mouse event.
void UpdateMouseEvent();
// Reads the cursor position.
void UpdateMousePoint();
// The start-up state: no event, no button.
void ResetMouseState();

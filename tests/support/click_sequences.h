// Button presses and releases as a person makes them between the game's frames, and what the
// kit and the event machine must make of them; shared by the tests of both backends.
#pragma once

#include <string>
#include <vector>

#include "engine/mouse.h"
#include "kit/kit.h"

namespace click_sequences {

struct ButtonEvent {
    int button;  // kMouseLeft, kMouseRight or kMouseMiddle
    bool down;
};

// One frame: the events since the frame before, then one read of the buttons.
struct ClickFrame {
    std::vector<ButtonEvent> events;
    int x;      // the pointer during the frame
    int reads;  // what ReadMouseButtons gives
    int event;  // the frame's mouse event
};

struct ClickSequence {
    std::string name;
    std::vector<ClickFrame> frames;
};

inline const std::vector<ClickSequence>& Sequences() {
    constexpr int L = kMouseLeft;
    constexpr int R = kMouseRight;
    const ButtonEvent leftDown{L, true};
    const ButtonEvent leftUp{L, false};
    const ButtonEvent rightDown{R, true};
    const ButtonEvent rightUp{R, false};
    static const std::vector<ClickSequence> sequences = {
        {"a click inside one frame",
         {{{leftDown, leftUp}, 100, L, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kLeftClick},
          {{}, 100, 0, MouseEvent::kNone}}},
        {"two clicks inside one frame",
         {{{leftDown, leftUp, leftDown, leftUp}, 100, L, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kLeftClick},
          {{}, 100, L, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kLeftClick},
          {{}, 100, 0, MouseEvent::kNone}}},
        {"a right click inside one frame",
         {{{rightDown, rightUp}, 100, R, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kRightClick},
          {{}, 100, 0, MouseEvent::kNone}}},
        {"a left and a right click inside one frame",
         {{{leftDown, leftUp, rightDown, rightUp}, 100, L, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kLeftClick},
          {{}, 100, R, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kRightClick}}},
        {"a click over two frames",
         {{{leftDown}, 100, L, MouseEvent::kNone},
          {{}, 100, L, MouseEvent::kNone},
          {{leftUp}, 100, 0, MouseEvent::kLeftClick}}},
        {"a held drag",
         {{{leftDown}, 100, L, MouseEvent::kNone},
          {{}, 110, L, MouseEvent::kDragStart},
          {{}, 120, L, MouseEvent::kDragMove},
          {{}, 120, L, MouseEvent::kDragMove},
          {{leftUp}, 120, 0, MouseEvent::kDrop},
          {{}, 120, 0, MouseEvent::kNone}}},
        {"a quick right click while the left is held leaves the left held",
         {{{leftDown}, 100, L, MouseEvent::kNone},
          {{rightDown, rightUp}, 100, L | R, MouseEvent::kNone},
          {{}, 100, L, MouseEvent::kNone},
          {{}, 100, L, MouseEvent::kNone},
          {{leftUp}, 100, 0, MouseEvent::kLeftClick}}},
        {"a release with no press seen changes nothing",
         {{{leftUp}, 100, 0, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kNone},
          {{leftDown, leftUp}, 100, L, MouseEvent::kNone},
          {{}, 100, 0, MouseEvent::kLeftClick}}},
        {"a press of a button already down changes nothing",
         {{{leftDown}, 100, L, MouseEvent::kNone},
          {{leftDown, leftUp}, 100, 0, MouseEvent::kLeftClick},
          {{}, 100, 0, MouseEvent::kNone}}},
    };
    return sequences;
}

}  // namespace click_sequences

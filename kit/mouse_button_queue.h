// Mouse button presses and releases as they happened, handed out one change a read.
#pragma once

#include <deque>

namespace kit {

// The game reads the buttons once a frame; a click shorter than a frame would leave no trace in
// a state read then. Every press and release is kept here and each read reports one more of
// them, so a click always reads as down and then as up, in the order they came.
class MouseButtonQueue {
  public:
    // button is one of kMouseLeft, kMouseRight, kMouseMiddle. A press of a button already down
    // (or a release of one already up) changes nothing and is dropped.
    void Press(int button) { Change(button, true); }
    void Release(int button) { Change(button, false); }

    // The buttons as the reader should now see them: the last read's with the oldest change
    // not yet reported applied.
    int Read();

    // Forgets every change and every held button.
    void Clear();

  private:
    struct ButtonChange {
        int button;
        bool down;
    };
    void Change(int button, bool down);
    void Collapse();

    std::deque<ButtonChange> pending_;
    int reported_ = 0;  // as the last read gave them
    int latest_ = 0;    // with every pending change applied
};

}  // namespace kit

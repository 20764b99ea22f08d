/*
 * Tests the per-frame mouse event machine. A fake backend supplies buttons, position and wheel,
 * UpdateMouseEvent turns them into mouseEvent and buttonState, and the result is checked after
 * each frame. Table cases replay frame sequences from a common start at (100, 100). Another test
 * feeds presses and releases through kit::MouseButtonQueue, so bursts between frames are checked
 * as the machine receives them. The machine keeps its state in globals, so the fixture and each
 * table case reset it before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mouse.h"
#include "kit/kit.h"
#include "kit/mouse_button_queue.h"
#include "tests/support/click_sequences.h"
#include "tests/support/fake_kit.h"

namespace {

// Rows OR these together, so L | R means both buttons are held in that frame.
constexpr int L = kMouseLeft;
constexpr int R = kMouseRight;
constexpr int M = kMouseMiddle;

// One frame of input and what the event machine must make of it.
struct Frame {
    // Mask of the buttons held this frame; 0 means all are released.
    int buttons;
    // Cursor position for the frame. Every case starts from (100, 100), so the first row's move is
    // measured from there.
    int x;
    int y;
    // Only the sign shows in the rows: 1 and -2 expect different event codes, while 0 leaves the
    // event to the buttons.
    int wheel;
    // Expected mouseEvent after this frame's update, as its raw integer code.
    int event;
    // Expected buttonState carried into the next frame. For example, L held reads 1, and the same
    // L row after a 3-pixel step reads 6.
    int state;
};

// The name goes into SCOPED_TRACE, so a failure names the case as well as the frame.
struct MachineCase {
    std::string name;
    std::vector<Frame> frames;
};

// The table is built on the first call and then reused. Its rows pin the drag rule: a step of 3
// along one axis since the previous frame starts a drag, and 2 along both axes does not. So the
// slow case covers 10 pixels without dragging, and a press never drags on the frame it lands, even
// after a 50-pixel jump.
const std::vector<MachineCase>& MachineCases() {
    static const std::vector<MachineCase> cases = {
        {"click without moving",
         {{0, 100, 100, 0, 0, 0}, {L, 100, 100, 0, 0, 1}, {0, 100, 100, 0, 1, 0}}},
        {"right click", {{R, 100, 100, 0, 0, 2}, {0, 100, 100, 0, 2, 0}}},
        {"moving 2 along each axis is a click",
         {{L, 100, 100, 0, 0, 1}, {L, 102, 102, 0, 0, 1}, {0, 102, 102, 0, 1, 0}}},
        {"a slow move never starts a drag",
         {{L, 100, 100, 0, 0, 1},
          {L, 102, 100, 0, 0, 1},
          {L, 104, 102, 0, 0, 1},
          {L, 106, 104, 0, 0, 1},
          {L, 108, 106, 0, 0, 1},
          {L, 110, 108, 0, 0, 1},
          {0, 110, 108, 0, 1, 0}}},
        {"3 along x alone starts a drag, then moves and a drop",
         {{L, 100, 100, 0, 0, 1},
          {L, 103, 100, 0, 6, 6},
          {L, 110, 100, 0, 7, 7},
          {L, 110, 100, 0, 7, 7},
          {L, 111, 101, 0, 7, 7},
          {L, 120, 90, 0, 7, 7},
          {0, 120, 90, 0, 9, 0},
          {0, 120, 90, 0, 0, 0}}},
        {"3 along y alone, backwards, starts a drag",
         {{L, 100, 100, 0, 0, 1}, {L, 100, 97, 0, 6, 6}, {0, 100, 97, 0, 9, 0}}},
        {"press and move in one frame starts no drag",
         {{0, 100, 100, 0, 0, 0},
          {L, 150, 150, 0, 0, 1},
          {L, 150, 150, 0, 0, 1},
          {0, 150, 150, 0, 1, 0}}},
        {"the right button during a drag cancels it; both held next frame",
         {{L, 100, 100, 0, 0, 1},
          {L, 105, 100, 0, 6, 6},
          {L | R, 105, 100, 0, 0, 8},
          {L | R, 105, 100, 0, 0, 3},
          {0, 105, 100, 0, 0, 0}}},
        {"right pressed as left is released during a drag: no event",
         {{L, 100, 100, 0, 0, 1},
          {L, 105, 100, 0, 6, 6},
          {L, 110, 100, 0, 7, 7},
          {R, 110, 100, 0, 0, 0},
          {R, 110, 100, 0, 0, 2},
          {0, 110, 100, 0, 2, 0}}},
        {"both buttons, right released first: no event, then a left click",
         {{L, 100, 100, 0, 0, 1},
          {L | R, 100, 100, 0, 0, 3},
          {L, 100, 100, 0, 0, 1},
          {0, 100, 100, 0, 1, 0}}},
        {"both buttons released together give nothing",
         {{L | R, 100, 100, 0, 0, 3}, {0, 100, 100, 0, 0, 0}}},
        {"left pressed while right held gives no right click",
         {{R, 100, 100, 0, 0, 2}, {L | R, 100, 100, 0, 0, 3}, {0, 100, 100, 0, 0, 0}}},
        {"wheel away and towards the user",
         {{0, 100, 100, 1, 10, 10}, {0, 100, 100, 0, 0, 0}, {0, 100, 100, -2, 11, 11}}},
        {"a wheel frame replaces the button state: the release is no click",
         {{L, 100, 100, 0, 0, 1}, {L, 100, 100, 1, 10, 10}, {0, 100, 100, 0, 0, 0}}},
        {"a wheel frame during a drag ends it; held on, it must start again",
         {{L, 100, 100, 0, 0, 1},
          {L, 104, 100, 0, 6, 6},
          {L, 104, 100, -1, 11, 11},
          {L, 110, 100, 0, 0, 1},
          {L, 114, 100, 0, 6, 6}}},
        {"the middle button is ignored",
         {{M, 100, 100, 0, 0, 0}, {M | L, 100, 100, 0, 0, 1}, {M, 100, 100, 0, 1, 0}}},
    };
    return cases;
}

// Starts each test with the machine reset, no buttons remembered, and both the current and the
// previous point at (100, 100). The first update therefore sees no step unless the test moves the
// cursor.
class MouseEventTest : public FakeKitTest {
  protected:
    MouseEventTest() {
        ResetMouseState();
        previousButtonState = 0;
        fake().SetMousePosition(100, 100);
        UpdateMousePoint();
        previousMouseX = mouseX;
        previousMouseY = mouseY;
    }
};

TEST_F(MouseEventTest, FrameSequencesGiveTheirEvents) {
    for (const MachineCase& machineCase : MachineCases()) {
        SCOPED_TRACE(machineCase.name);
        // Without this reset, a drag or a held button left by the previous case would change the
        // first frames of this one.
        ResetMouseState();
        fake().SetMousePosition(100, 100);
        UpdateMousePoint();
        for (std::size_t index = 0; index < machineCase.frames.size(); ++index) {
            const Frame& frame = machineCase.frames[index];
            SCOPED_TRACE("frame " + std::to_string(index));
            fake().SetMouseButtons(frame.buttons);
            fake().SetMousePosition(frame.x, frame.y);
            // Queued before the update so that this frame consumes it. A wheel frame takes the
            // place of the button state, so a release afterwards is no click.
            fake().QueueWheel(frame.wheel);
            UpdateMouseEvent();
            EXPECT_EQ(mouseEvent, frame.event);
            EXPECT_EQ(buttonState, frame.state);
        }
    }
}

// The presses and releases go through the queue the SDL backend reads them from.
TEST_F(MouseEventTest, EveryClickBetweenFramesIsOneClickEvent) {
    // Here the buttons come from each Read of the queue. Several presses and releases between two
    // frames therefore reach the machine only as the queue collapses them, and frame.reads pins
    // that value before the event is checked.
    for (const click_sequences::ClickSequence& sequence : click_sequences::Sequences()) {
        SCOPED_TRACE(sequence.name);
        ResetMouseState();
        kit::MouseButtonQueue queue;
        for (std::size_t index = 0; index < sequence.frames.size(); ++index) {
            const click_sequences::ClickFrame& frame = sequence.frames[index];
            SCOPED_TRACE("frame " + std::to_string(index));
            for (const click_sequences::ButtonEvent& event : frame.events) {
                if (event.down) {
                    queue.Press(event.button);
                } else {
                    queue.Release(event.button);
                }
            }
            const int buttons = queue.Read();
            EXPECT_EQ(buttons, frame.reads);
            fake().SetMouseButtons(buttons);
            // Only x varies and y stays at 100, so a drag depends on the horizontal step alone.
            fake().SetMousePosition(frame.x, 100);
            UpdateMouseEvent();
            EXPECT_EQ(mouseEvent, frame.event);
        }
    }
}

TEST_F(MouseEventTest, AClickBurstWhileNothingReadsEndsWhereTheButtonsStand) {
    kit::MouseButtonQueue queue;
    // Two hundred queued transitions with nothing read in between, followed by a held right press.
    for (int click = 0; click < 100; ++click) {
        queue.Press(L);
        queue.Release(L);
    }
    queue.Press(R);
    int reads = 0;
    int last = -1;
    // Reads until two reads in a row agree, capped at 200. The -2 and -1 start values differ, so
    // the first read always happens, and reads counts every read made.
    for (int previous = -2; last != previous && reads < 200; ++reads) {
        previous = last;
        last = queue.Read();
    }
    EXPECT_EQ(last, R) << "the left is up, the right held";
    EXPECT_LT(reads, 100) << "a long burst is not played back click by click";
}

TEST_F(MouseEventTest, KeepsThisAndTheLastPositionAndButtonState) {
    // Pressing and moving from (100, 100) to (30, 40) in one frame starts no drag. The next
    // frame's step of 5 and 7 does start one, while the previous fields still hold the first
    // frame.
    fake().SetMousePosition(30, 40);
    fake().SetMouseButtons(L);
    UpdateMouseEvent();
    fake().SetMousePosition(35, 47);
    UpdateMouseEvent();
    EXPECT_EQ(mouseX, 35);
    EXPECT_EQ(mouseY, 47);
    EXPECT_EQ(previousMouseX, 30);
    EXPECT_EQ(previousMouseY, 40);
    EXPECT_EQ(previousButtonState, ButtonState::kLeft);
    EXPECT_EQ(buttonState, ButtonState::kDragStarted);
}

TEST_F(MouseEventTest, TheWheelIsConsumedByItsFrame) {
    // One update consumes the queued wheel whatever its amount, so the next frame reads no event.
    fake().QueueWheel(3);
    UpdateMouseEvent();
    EXPECT_EQ(mouseEvent, MouseEvent::kWheelUp);
    UpdateMouseEvent();
    EXPECT_EQ(mouseEvent, MouseEvent::kNone);
}

TEST_F(MouseEventTest, ResetClearsTheEventAndTheButtonState) {
    fake().SetMouseButtons(L);
    UpdateMouseEvent();
    fake().SetMouseButtons(0);
    UpdateMouseEvent();
    ASSERT_EQ(mouseEvent, MouseEvent::kLeftClick);
    // Pressing again leaves a held state for the reset to clear.
    fake().SetMouseButtons(L);
    UpdateMouseEvent();
    ResetMouseState();
    EXPECT_EQ(mouseEvent, MouseEvent::kNone);
    EXPECT_EQ(buttonState, ButtonState::kNone);
}

}  // namespace

/*
 * Tests how InputMng hands one frame's mouse event to the windows and objects of a WindowList.
 * Dispatch sets the global event, button state and cursor by hand and then calls
 * InputMng::Dispatch. RecordingWindow writes every window or object call into a CallLog. Each test
 * compares that log, the hovered object and the drag state with the rules: the topmost window that
 * is not fading takes the event, a drag stays with its window, and a released target is dropped on
 * the next dispatch.
 */
#include "engine/input_mng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/general_information.h"
#include "engine/mouse.h"
#include "screens/windows/window_list.h"
#include "tests/screens/recording_window.h"
#include "tests/support/fake_kit.h"
#include "tests/support/process_state.h"

namespace {

class InputMngTest : public FakeKitTest {
  protected:
    // Both the input manager and GeneralInformation read their windows from this fixture's list.
    InputMngTest() {
        Input().windowList = &list;
        GeneralInformation::windowList = &list;
    }
    // Before the list dies, so that nothing points at it.
    ~InputMngTest() override { ResetProcessState(); }

    static InputMng& Input() { return InputMng::GetInstance(); }

    Vosh::sp<RecordingWindow> Open(const std::string& name, double x, double y, double width,
                                   double height) {
        Vosh::sp<RecordingWindow> window(new RecordingWindow(log, name, x, y, width, height));
        list.AddWindow(window);
        return window;
    }

    // One frame's delivery with the event machine's outcome set by hand.
    void Dispatch(int event, int state, int x, int y) {
        mouseEvent = event;
        buttonState = state;
        mouseX = x;
        mouseY = y;
        Input().Dispatch();
    }

    // Names the hovered object by its index within its window. It returns "elsewhere" for an
    // object found in no listed window and "none" when nothing is hovered.
    std::string Hovered() {
        const Vosh::sp<Object> hovered = Input().GetHoveredObject();
        for (const Vosh::sp<Window>& window : list.drawOrder) {
            for (std::size_t index = 0; index < window->objects.size(); ++index) {
                if (window->objects[index].Get() == hovered.Get()) {
                    return "object " + std::to_string(index);
                }
            }
        }
        return hovered ? "elsewhere" : "none";
    }

    WindowList list;
    CallLog log;
};

TEST_F(InputMngTest, TheTopmostWindowUnderTheCursorTakesTheClick) {
    const auto bottom = Open("bottom", 0, 0, 800, 600);
    bottom->AddObject("button", 10, 10, 50, 20);
    const auto top = Open("top", 300, 300, 100, 100);
    top->AddObject("button", 0, 0, 100, 100);

    // Top spans 300 to 400, so both 350,350 and 400,400 reach it. At 401,400 the click falls to
    // bottom and misses bottom's button, which spans 10 to 60. Each receiving window logs before
    // its object.
    Dispatch(MouseEvent::kLeftClick, 0, 350, 350);
    Dispatch(MouseEvent::kLeftClick, 0, 20, 20);
    Dispatch(MouseEvent::kRightClick, 0, 400, 400);
    Dispatch(MouseEvent::kRightClick, 0, 401, 400);

    EXPECT_EQ(log, (CallLog{"top left", "top/button left", "bottom left", "bottom/button left",
                            "top right", "top/button right", "bottom right"}));
}

TEST_F(InputMngTest, TheObjectUnderTheCursorBecomesTheHoveredObject) {
    const auto window = Open("window", 100, 100, 600, 400);
    window->AddObject("a", 0, 0, 50, 20);
    window->AddObject("b", 100, 0, 50, 20);

    // Object offsets are relative to the window, so b covers 200 to 250 by 100 to 120 and 210,110
    // hovers object 1. Hovering alone logs nothing.
    Dispatch(MouseEvent::kNone, 0, 210, 110);
    EXPECT_EQ(Hovered(), "object 1");
    Dispatch(MouseEvent::kNone, 0, 300, 300);
    EXPECT_EQ(Hovered(), "none");
    EXPECT_TRUE(log.empty());
}

TEST_F(InputMngTest, FadingWindowsArePassedBy) {
    const auto bottom = Open("bottom", 0, 0, 800, 600);
    const auto top = Open("top", 0, 0, 800, 600);
    top->AddObject("button", 0, 0, 800, 600);
    top->animating = true;

    // The fading top window is skipped, and bottom, which has no objects, takes the click alone.
    Dispatch(MouseEvent::kLeftClick, 0, 10, 10);
    EXPECT_EQ(log, CallLog{"bottom left"});
    EXPECT_EQ(Hovered(), "none");
}

TEST_F(InputMngTest, WithOnlyFadingWindowsUnderTheCursorNobodyReceives) {
    const auto bottom = Open("bottom", 0, 0, 100, 100);
    const auto top = Open("top", 0, 0, 800, 600);
    top->AddObject("button", 0, 0, 800, 600);
    top->animating = true;

    // Bottom ends at 100, so at 400,400 only the fading window lies under the cursor, and neither
    // the click nor the wheel is delivered.
    Dispatch(MouseEvent::kLeftClick, 0, 400, 400);
    Dispatch(MouseEvent::kWheelUp, 10, 400, 400);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Hovered(), "none");
}

TEST_F(InputMngTest, AnEmptyDrawOrderReceivesNothing) {
    Dispatch(MouseEvent::kLeftClick, 0, 10, 10);
    EXPECT_FALSE(Input().targetWindow);
    EXPECT_FALSE(Input().GetHoveredObject());
}

TEST_F(InputMngTest, TheDragStaysWithItsWindowAndObject) {
    const auto bottom = Open("bottom", 0, 0, 800, 600);
    bottom->AddObject("knob", 0, 0, 20, 20);
    const auto top = Open("top", 400, 0, 400, 600);
    top->AddObject("button", 0, 0, 400, 600);

    // The drag starts on bottom's knob. The later move, wheel and drop over top's area all still
    // go to bottom, and the hovered object stays the knob.
    Dispatch(MouseEvent::kDragStart, 6, 10, 10);
    EXPECT_TRUE(Input().dragging);
    Dispatch(MouseEvent::kDragMove, 7, 500, 300);
    EXPECT_EQ(Hovered(), "object 0");
    EXPECT_EQ(Input().GetHoveredObject().Get(), bottom->objects[0].Get());
    Dispatch(MouseEvent::kWheelDown, 11, 500, 300);
    EXPECT_EQ(Input().GetHoveredObject().Get(), bottom->objects[0].Get());
    Dispatch(MouseEvent::kDrop, 0, 600, 300);
    EXPECT_FALSE(Input().dragging);
    // After the drop, a click at the same point reaches top again.
    Dispatch(MouseEvent::kLeftClick, 0, 600, 300);

    EXPECT_EQ(log, (CallLog{"bottom drag start", "bottom/knob drag start", "bottom drag",
                            "bottom/knob drag", "bottom wheel down", "bottom drop",
                            "bottom/knob drop", "top left", "top/button left"}));
}

TEST_F(InputMngTest, DragEventsInFramesWhereItsWindowFadesReachNobody) {
    const auto window = Open("window", 0, 0, 800, 600);
    window->AddObject("knob", 0, 0, 20, 20);

    Dispatch(MouseEvent::kDragStart, 6, 10, 10);
    window->animating = true;
    // The move in the fading frame is lost, and delivery resumes with the next move once the fade
    // stops.
    Dispatch(MouseEvent::kDragMove, 7, 30, 30);
    window->animating = false;
    Dispatch(MouseEvent::kDragMove, 7, 40, 40);

    EXPECT_EQ(log, (CallLog{"window drag start", "window/knob drag start", "window drag",
                            "window/knob drag"}));
}

TEST_F(InputMngTest, TheHoveredObjectIsEmptyInAWheelFrame) {
    const auto window = Open("window", 0, 0, 800, 600);
    window->AddObject("row", 0, 0, 800, 600);

    Dispatch(MouseEvent::kNone, 0, 10, 10);
    ASSERT_EQ(Hovered(), "object 0");
    // A wheel frame clears the hovered object even though the cursor is still over the row, and
    // only the window logs the wheel.
    Dispatch(MouseEvent::kWheelUp, 10, 10, 10);
    EXPECT_EQ(Hovered(), "none");
    EXPECT_EQ(log, CallLog{"window wheel up"});
}

TEST_F(InputMngTest, BothButtonsDropTheTargetAndTheDrag) {
    const auto window = Open("window", 0, 0, 800, 600);
    window->AddObject("knob", 0, 0, 20, 20);

    Dispatch(MouseEvent::kDragStart, 6, 10, 10);
    // Button state 8 keeps the drag. State 3 ends it and clears both the target window and the
    // hovered object.
    Dispatch(MouseEvent::kNone, 8, 10, 10);
    EXPECT_TRUE(Input().dragging);
    Dispatch(MouseEvent::kNone, 3, 10, 10);
    EXPECT_FALSE(Input().dragging);
    EXPECT_FALSE(Input().targetWindow);
    EXPECT_FALSE(Input().GetHoveredObject());
}

TEST_F(InputMngTest, BothButtonsOutsideADragDropTheTargetToo) {
    const auto window = Open("window", 0, 0, 800, 600);
    window->AddObject("button", 0, 0, 20, 20);

    Dispatch(MouseEvent::kNone, 3, 10, 10);
    EXPECT_FALSE(Input().targetWindow);
    EXPECT_FALSE(Input().GetHoveredObject());
}

// A drag that the event machine ended without a drop reaching the dispatcher must not keep
// every later click on the drag's window.
TEST_F(InputMngTest, ADragEndedWithoutItsDropFreesTheDispatcher) {
    // Each ending is a list of frames that follow the drag start, all at 600,300 over the right
    // window.
    struct Ending {
        const char* name;
        std::vector<std::pair<int, int>> frames;  // event and button state
    };
    const std::vector<Ending> endings = {
        {"right pressed as left released", {{MouseEvent::kNone, 0}}},
        {"both released after the cancel", {{MouseEvent::kNone, 8}, {MouseEvent::kNone, 0}}},
        {"left held after a wheel frame", {{MouseEvent::kWheelUp, 10}, {MouseEvent::kNone, 1}}},
        {"right held after a cancel", {{MouseEvent::kNone, 8}, {MouseEvent::kNone, 2}}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        log.clear();
        // Windows from the previous case are cleared so each case starts with a fresh pair.
        list.drawOrder.clear();
        const auto left = Open("left", 0, 0, 400, 600);
        left->AddObject("knob", 0, 0, 20, 20);
        const auto right = Open("right", 400, 0, 400, 600);
        right->AddObject("button", 0, 0, 400, 600);

        Dispatch(MouseEvent::kDragStart, 6, 10, 10);
        for (const auto& [event, state] : ending.frames) {
            Dispatch(event, state, 600, 300);
        }
        EXPECT_FALSE(Input().dragging);
        // A wheel frame during the drag is delivered to the left window, so its entry is removed
        // before comparing.
        log.erase(std::remove(log.begin(), log.end(), "left wheel up"), log.end());
        // This click must reach the right window; a dispatcher still bound to the drag would send
        // it to the left one.
        Dispatch(MouseEvent::kLeftClick, 0, 600, 300);
        EXPECT_EQ(log, (CallLog{"left drag start", "left/knob drag start", "right left",
                                "right/button left"}));
    }
}

TEST_F(InputMngTest, ADropWhileItsWindowFadesFreesTheDispatcherNextFrame) {
    const auto window = Open("window", 0, 0, 400, 600);
    window->AddObject("knob", 0, 0, 20, 20);
    const auto other = Open("other", 400, 0, 400, 600);

    Dispatch(MouseEvent::kDragStart, 6, 10, 10);
    window->animating = true;
    // The drop falls in a fading frame and reaches nobody. Even so, the next frame's click goes to
    // other rather than staying with the drag's window.
    Dispatch(MouseEvent::kDrop, 0, 600, 10);
    Dispatch(MouseEvent::kLeftClick, 0, 600, 10);
    EXPECT_EQ(log, (CallLog{"window drag start", "window/knob drag start", "other left"}));
}

TEST_F(InputMngTest, AClosedTargetWindowLivesUntilTheNextDispatch) {
    int destroyed = 0;
    // Counts its own destruction so the test can see when the last owner lets go.
    struct CountedWindow : Window {
        explicit CountedWindow(int& counter) : counter_(counter) {
            width = 800;
            height = 600;
        }
        ~CountedWindow() override { ++counter_; }
        int& counter_;
    };
    {
        // The local pointer ends with this block, which leaves the list and whatever the dispatch
        // keeps as the owners.
        Vosh::sp<Window> window(new CountedWindow(destroyed));
        list.AddWindow(window);
    }
    Dispatch(MouseEvent::kLeftClick, 0, 10, 10);
    // Clearing the list does not destroy the window, because the last dispatch still targets it.
    list.drawOrder.clear();
    EXPECT_EQ(destroyed, 0);
    Open("other", 0, 0, 800, 600);
    // A dispatch over the new window replaces the target, which releases the closed window.
    Dispatch(MouseEvent::kNone, 0, 10, 10);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace

/*
 * Checks the kit's mouse reading against a real window. It covers pointer positions mapped from a
 * resized or letterboxed window back into the 800 by 600 picture, buttons and wheel notches sent
 * through the X server by the Xdotool helper, button events pushed into SDL's queue between
 * frames, and the pump ending when the window is asked to close. The MouseTest helpers act on the
 * SDL window and then poll PumpWindowMessages with 20 ms pauses, up to 100 tries, because the
 * server delivers changes asynchronously.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "kit/kit.h"
#include "tests/support/click_sequences.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/x_desktop.h"

namespace window_test {
namespace {

struct Point {
    int x, y;
};

class MouseTest : public KitWindowTest {
  protected:
    SDL_Window* window() { return backend().window().window(); }

    // Resizes the window and waits until the server and the renderer have followed.
    void Resize(int width, int height) {
        SDL_SetWindowSize(window(), width, height);
        for (int tries = 0; tries < 100; ++tries) {
            PumpWindowMessages();
            int outputWidth = 0;
            int outputHeight = 0;
            // The renderer's output size is waited on, rather than the window's size, because the
            // picture's scaling follows the output size.
            SDL_GetRendererOutputSize(backend().window().renderer(), &outputWidth, &outputHeight);
            if (outputWidth == width && outputHeight == height) {
                return;
            }
            SDL_Delay(20);
        }
        FAIL() << "the window did not become " << width << " by " << height;
    }

    // Moves the pointer to a point of the window and reads it back as the game does.
    Point PointerAt(int x, int y, Point expected) {
        SDL_WarpMouseInWindow(window(), x, y);
        Point read{-1, -1};
        for (int tries = 0; tries < 100; ++tries) {
            PumpWindowMessages();
            ReadMousePosition(&read.x, &read.y);
            if (read.x == expected.x && read.y == expected.y) {
                break;
            }
            SDL_Delay(20);
        }
        // The last reading is returned even if it never matched, so the caller's check reports the
        // actual value.
        return read;
    }

    // Waits until the buttons read as expected.
    int ButtonsBecome(int expected) {
        // Starting at -1 makes the loop run at least once, even when 0 is expected.
        int buttons = -1;
        for (int tries = 0; tries < 100 && buttons != expected; ++tries) {
            SDL_Delay(20);
            PumpWindowMessages();
            buttons = ReadMouseButtons();
        }
        return buttons;
    }

    // Queues a button event on the window as the X server's would come.
    void Push(const click_sequences::ButtonEvent& buttonEvent) {
        SDL_Event event{};
        event.type = buttonEvent.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window());
        // The kit's button codes are mapped to SDL's; any code other than left or right becomes
        // the middle button.
        event.button.button = buttonEvent.button == kMouseLeft    ? SDL_BUTTON_LEFT
                              : buttonEvent.button == kMouseRight ? SDL_BUTTON_RIGHT
                                                                  : SDL_BUTTON_MIDDLE;
        event.button.state = buttonEvent.down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // ASSERT in a void helper only returns from Push; the test itself carries on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::string XWindowId() {
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo requires info.version to be filled first. The X11 window id is
        // returned in decimal, as Xdotool --window and RequestClose take it.
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(window(), &info);
        return std::to_string(info.info.x11.window);
    }
};

TEST_F(MouseTest, PointerInAWindowTwiceTheSizeReadsInPictureCoordinates) {
    Resize(1600, 1200);
    struct Case {
        Point window;
        Point picture;
    };
    // The window is twice the picture in each direction, so coordinates halve with truncation:
    // 1599 gives 799, 401 gives 200, and 901 gives 450.
    const Case cases[] = {
        {{800, 600}, {400, 300}}, {{0, 0}, {0, 0}},         {{1599, 1199}, {799, 599}},
        {{401, 901}, {200, 450}}, {{1200, 100}, {600, 50}},
    };
    for (const Case& c : cases) {
        const Point read = PointerAt(c.window.x, c.window.y, c.picture);
        EXPECT_EQ(read.x, c.picture.x) << "window " << c.window.x << ", " << c.window.y;
        EXPECT_EQ(read.y, c.picture.y) << "window " << c.window.x << ", " << c.window.y;
    }
}

TEST_F(MouseTest, PointerOverTheLetterboxBarsReadsAsTheNearestEdge) {
    // 1600 by 1000 shows the picture 1333 wide with a bar of about 133 pixels on each side.
    Resize(1600, 1000);
    // y 500 in a 1000-high window maps to 500 * 600 / 1000 = 300; x 20 lies in the left bar and
    // clamps to 0.
    const Point left = PointerAt(20, 500, {0, 300});
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 300);
    const Point right = PointerAt(1590, 500, {799, 300});
    EXPECT_EQ(right.x, 799);
    EXPECT_EQ(right.y, 300);
    const Point inside = PointerAt(800, 500, {400, 300});
    EXPECT_EQ(inside.x, 400);
}

TEST_F(MouseTest, ButtonsAndWheelComeFromTheServer) {
    PointerAt(100, 100, {100, 100});
    const std::string id = XWindowId();
    Xdotool({"mousedown", "--window", id, "1"});
    EXPECT_EQ(ButtonsBecome(kMouseLeft), kMouseLeft);
    Xdotool({"mousedown", "--window", id, "3"});
    EXPECT_EQ(ButtonsBecome(kMouseLeft | kMouseRight), kMouseLeft | kMouseRight);
    Xdotool({"mouseup", "--window", id, "1"});
    Xdotool({"mouseup", "--window", id, "3"});
    EXPECT_EQ(ButtonsBecome(0), 0);

    // X button 4 is a wheel notch away from the user. As the checks below show, argument 0 reads
    // the count without consuming it, and 1 takes it and leaves 0.
    Xdotool({"click", "--window", id, "--repeat", "2", "4"});
    for (int tries = 0; tries < 100 && TakeWheelNotches(0) < 2; ++tries) {
        SDL_Delay(20);
        PumpWindowMessages();
    }
    EXPECT_EQ(TakeWheelNotches(0), 2) << "away from the user, not consumed";
    EXPECT_EQ(TakeWheelNotches(1), 2);
    EXPECT_EQ(TakeWheelNotches(1), 0);
    Xdotool({"click", "--window", id, "5"});
    // X button 5 turns the wheel the other way, which is counted as -1.
    for (int tries = 0; tries < 100 && TakeWheelNotches(0) == 0; ++tries) {
        SDL_Delay(20);
        PumpWindowMessages();
    }
    EXPECT_EQ(TakeWheelNotches(1), -1) << "towards the user";
}

// Events pushed between two frames' reads, as a click shorter than a frame leaves them.
TEST_F(MouseTest, EveryPressAndReleaseBetweenFramesIsRead) {
    for (const click_sequences::ClickSequence& sequence : click_sequences::Sequences()) {
        SCOPED_TRACE(sequence.name);
        // Each frame's events are pushed and then pumped once; the buttons read must equal
        // frame.reads, so a press and release within one frame are not lost.
        for (std::size_t index = 0; index < sequence.frames.size(); ++index) {
            const click_sequences::ClickFrame& frame = sequence.frames[index];
            SCOPED_TRACE("frame " + std::to_string(index));
            for (const click_sequences::ButtonEvent& event : frame.events) {
                Push(event);
            }
            PumpWindowMessages();
            EXPECT_EQ(ReadMouseButtons(), frame.reads);
        }
    }
}

TEST_F(MouseTest, ClosingTheWindowEndsThePump) {
    EXPECT_EQ(PumpWindowMessages(), 0);
    // The X window id string is turned back into a number for RequestClose.
    ASSERT_TRUE(RequestClose(std::stoul(XWindowId())));
    int pumped = 0;
    for (int tries = 0; tries < 100 && pumped == 0; ++tries) {
        SDL_Delay(20);
        pumped = PumpWindowMessages();
    }
    // The pump returns 0 while the window is open and -1 once the close request has arrived.
    EXPECT_EQ(pumped, -1);
    EXPECT_EQ(PumpWindowMessages(), -1) << "and stays ended";
}

}  // namespace
}  // namespace window_test

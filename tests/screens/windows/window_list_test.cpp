/*
 * Tests the list that holds the open windows in draw order, together with its typed slots, its
 * static getters and the per-frame drawing and fading of its windows. AddWindow normally pushes a
 * window on top, but the icon bar in the selectConfigWindow slot stays above conversations,
 * sources and questions, while settings and help go above it. Removal, clearing and shared
 * ownership through Vosh::sp are checked by window identity, comparing raw pointers of the draw
 * order. The fixture points GeneralInformation and InputMng at its own list, player and event
 * list. FadeTest then drives whole frames, a dispatched click followed by DrawWindows, to follow a
 * fade frame by frame.
 */
#include "screens/windows/window_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/general_information.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "kit/kit.h"
#include "model/event.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "screens/objects/object.h"
#include "screens/objects/string_object.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/config_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/help_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/story_window.h"
#include "tests/screens/recording_window.h"
#include "tests/support/fake_kit.h"
#include "tests/support/process_state.h"

namespace {

class WindowListTest : public FakeKitTest {
  protected:
    // Wires the process-wide pointers to this fixture's members, so the static WindowList getters
    // and the input dispatcher see this list and not another.
    WindowListTest() {
        GeneralInformation::windowList = &list;
        // The main window shows the day and looks up the case-solved event.
        GeneralInformation::playerMng = &player;
        GeneralInformation::eventList = &events;
        events.eventData[999999].Reset(new Event());
        // Without this, InputMng::Dispatch in FadeTest::Frame would not reach the windows of this
        // list.
        InputMng::GetInstance().windowList = &list;
    }
    // Before the shared objects die, so that nothing points at them.
    ~WindowListTest() override { ResetProcessState(); }

    // Stores a new window in its slot and adds it, as the create operations do.
    template <class Kind>
    Vosh::sp<Kind> Open(Vosh::sp<Kind>& slot) {
        // The returned copy shares ownership with the slot, so the test can still compare against
        // the window after the slot or list lets go of it.
        slot.Reset(new Kind());
        list.AddWindow(slot);
        return slot;
    }

    // Front is the bottom window, drawn first, as WindowsAreDrawnBottomToTop checks; pointers make
    // the comparison one of identity, not of contents.
    std::vector<Window*> Order() const {
        std::vector<Window*> order;
        for (const Vosh::sp<Window>& window : list.drawOrder) {
            order.push_back(window.Get());
        }
        return order;
    }

    // Declared before list, so they are destroyed after it; the destructor body has already reset
    // process state before any member dies.
    EventList events;
    PlayerMng player;
    WindowList list;
};

// With no icon bar, adding main a second time appends it again rather than moving it: duplicates
// stay in the draw order.
TEST_F(WindowListTest, WithoutTheIconBarWindowsArePushedOnTop) {
    const auto main = Open(list.mainWindow);
    const auto conversation = Open(list.conversationWindow);
    list.AddWindow(main);
    EXPECT_EQ(Order(), (std::vector<Window*>{main.Get(), conversation.Get(), main.Get()}));
}

// The icon bar was opened second yet ends last: each later conversation, source and question is
// placed just below it, in the order opened.
TEST_F(WindowListTest, TheIconBarStaysOnTopOfQuestionsAndConversations) {
    const auto main = Open(list.mainWindow);
    const auto iconBar = Open(list.selectConfigWindow);
    const auto conversation = Open(list.conversationWindow);
    const auto source = Open(list.sourceWindow);
    const auto question = Open(list.checkYesNoWindow);
    EXPECT_EQ(Order(), (std::vector<Window*>{main.Get(), conversation.Get(), source.Get(),
                                             question.Get(), iconBar.Get()}));
}

// Settings and help are appended above the icon bar, each on top of what came before.
TEST_F(WindowListTest, SettingsAndHelpGoAboveTheIconBar) {
    const auto main = Open(list.mainWindow);
    const auto iconBar = Open(list.selectConfigWindow);
    const auto settings = Open(list.configWindow);
    EXPECT_EQ(Order(), (std::vector<Window*>{main.Get(), iconBar.Get(), settings.Get()}));
    const auto help = Open(list.helpWindow);
    EXPECT_EQ(Order(),
              (std::vector<Window*>{main.Get(), iconBar.Get(), settings.Get(), help.Get()}));
}

// After the first icon bar is removed, the second one is pushed on top like any window, and the
// conversation opened after it still goes beneath it.
TEST_F(WindowListTest, ANewIconBarGoesOnTop) {
    const auto story = Open(list.storyWindow);
    const auto first = Open(list.selectConfigWindow);
    list.RemoveWindow(first);
    const auto second = Open(list.selectConfigWindow);
    const auto conversation = Open(list.conversationWindow);
    EXPECT_EQ(Order(), (std::vector<Window*>{story.Get(), conversation.Get(), second.Get()}));
}

// a is added three times and a single RemoveWindow takes all three; removing it again, or removing
// a null pointer, leaves the list unchanged.
TEST_F(WindowListTest, RemovalTakesEveryEntryOfThatWindowAndKeepsTheRestInOrder) {
    Vosh::sp<Window> a(new Window());
    Vosh::sp<Window> b(new Window());
    Vosh::sp<Window> c(new Window());
    list.AddWindow(a);
    list.AddWindow(b);
    list.AddWindow(a);
    list.AddWindow(c);
    list.AddWindow(a);
    list.RemoveWindow(a);
    EXPECT_EQ(Order(), (std::vector<Window*>{b.Get(), c.Get()}));
    list.RemoveWindow(a);
    list.RemoveWindow(Vosh::sp<Window>());
    EXPECT_EQ(Order(), (std::vector<Window*>{b.Get(), c.Get()}));
}

TEST_F(WindowListTest, AClosedWindowDiesWithItsLastReference) {
    int destroyed = 0;
    // Counts destructor runs through the referenced counter, so the test can see exactly when the
    // window dies.
    struct CountedWindow : Window {
        explicit CountedWindow(int& counter) : counter_(counter) {}
        ~CountedWindow() override { ++counter_; }
        int& counter_;
    };
    // The temporary pointer dies at the end of this statement, leaving the draw order as the only
    // owner.
    list.AddWindow(Vosh::sp<Window>(new CountedWindow(destroyed)));
    Vosh::sp<Window> kept = list.drawOrder.front();
    // kept still holds a reference, so removal alone must not destroy the window (count stays 0);
    // dropping kept releases the last one (count 1).
    list.RemoveWindow(kept);
    EXPECT_EQ(destroyed, 0);
    kept.Reset(nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WindowListTest, GetOperationsReturnTheSlots) {
    // The getters are static and read the list through GeneralInformation::windowList, which the
    // fixture set; an empty slot reads as false.
    EXPECT_FALSE(WindowList::GetMainWindow());
    const auto main = Open(list.mainWindow);
    const auto conversation = Open(list.conversationWindow);
    const auto source = Open(list.sourceWindow);
    const auto story = Open(list.storyWindow);
    EXPECT_EQ(WindowList::GetMainWindow().Get(), main.Get());
    EXPECT_EQ(WindowList::GetConversationWindow().Get(), conversation.Get());
    EXPECT_EQ(WindowList::GetSourceWindow().Get(), source.Get());
    EXPECT_EQ(WindowList::GetStoryWindow().Get(), story.Get());
}

TEST_F(WindowListTest, ClearingEmptiesTheDrawOrderAndEverySlot) {
    Open(list.mainWindow);
    Open(list.conversationWindow);
    Open(list.sourceWindow);
    Open(list.checkYesNoWindow);
    Open(list.storyWindow);
    Open(list.selectConfigWindow);
    Open(list.configWindow);
    Open(list.helpWindow);
    WriteFile("back.png");
    const int background = LoadImageFile("back.png", 0);
    // Every window gets a real background so that any draw after clearing would show up in the
    // fake's draw log.
    for (const Vosh::sp<Window>& window : list.drawOrder) {
        window->backgroundImage = background;
    }

    WindowList::ClearWindows();
    // Drawing after ClearWindows must produce no calls at all, which shows the windows left the
    // draw order and not only their slots.
    list.DrawWindows();

    EXPECT_TRUE(list.drawOrder.empty());
    EXPECT_FALSE(WindowList::GetMainWindow());
    EXPECT_FALSE(WindowList::GetConversationWindow());
    EXPECT_FALSE(WindowList::GetSourceWindow());
    EXPECT_FALSE(WindowList::GetStoryWindow());
    EXPECT_FALSE(list.checkYesNoWindow);
    EXPECT_FALSE(list.selectConfigWindow);
    EXPECT_FALSE(list.configWindow);
    EXPECT_FALSE(list.helpWindow);
    EXPECT_TRUE(fake().draws().empty());
}

TEST_F(WindowListTest, WindowsAreDrawnBottomToTop) {
    WriteFile("a.png");
    WriteFile("b.png");
    const int first = LoadImageFile("a.png", 0);
    const int second = LoadImageFile("b.png", 0);
    CallLog log;
    Vosh::sp<Window> lower(new RecordingWindow(log, "lower", 0, 0, 800, 600));
    Vosh::sp<Window> upper(new RecordingWindow(log, "upper", 0, 0, 800, 600));
    lower->backgroundImage = first;
    upper->backgroundImage = second;
    list.AddWindow(lower);
    list.AddWindow(upper);
    // Each window draws only its background here, so the draw log's order is the window order:
    // lower first, then upper.
    list.DrawWindows();
    ASSERT_EQ(fake().draws().size(), 2u);
    EXPECT_EQ(fake().draws()[0].handle, first);
    EXPECT_EQ(fake().draws()[1].handle, second);
}

// One full-screen window with a background, a clickable object covering it and a text object, as
// the only window in the list.
class FadeTest : public WindowListTest {
  protected:
    FadeTest() {
        WriteFile("back.png");
        background = LoadImageFile("back.png", 0);
        font = CreateFontToHandle("", 18, -1, 2, -1, -1, 0, -1);
        window.Reset(new RecordingWindow(log, "fading", 0, 0, 800, 600));
        window->backgroundImage = background;
        // The object spans the whole window, so the click at 400,300 in each Frame lands on it
        // once clicks are accepted; RecordingWindow then logs "fading left".
        window->AddObject("button", 0, 0, 800, 600);
        Vosh::sp<StringObject> text(new StringObject());
        text->SetText("label", font, 0, 0);
        window->objects.push_back(text);
        list.AddWindow(window);
    }

    // One frame as the main loop runs it: dispatch a left click, then the fade steps and draws.
    void Frame() {
        // Clearing first makes each frame's checks see only that frame's draws.
        fake().ClearDraws();
        mouseEvent = MouseEvent::kLeftClick;
        mouseX = 400;
        mouseY = 300;
        InputMng::GetInstance().Dispatch();
        list.DrawWindows();
    }

    // Red channel of the tint on this frame's background draw; -1 means the background was not
    // drawn at all.
    int BackgroundTint() {
        for (const kit::DrawCall& call : fake().draws()) {
            if (call.kind == kit::DrawKind::Image && call.handle == background) {
                return call.tint.red;
            }
        }
        return -1;
    }

    bool TextDrawn() { return !fake().DrawnTexts().empty(); }

    CallLog log;
    Vosh::sp<RecordingWindow> window;
    int background = -1;
    int font = -1;
};

// Each frame steps before drawing: frame k tints 3k and counts to k+1. At frame 84 the tint is
// 252, the counter reaches 85 and the fade ends, so the text appears in that same frame.
TEST_F(FadeTest, AFadeInRunsEightyFiveFramesWithTintsZeroTo252) {
    window->fadeCounter = 0;
    window->animating = true;
    window->fadeIn = true;
    for (int frame = 0; frame < 85; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Frame();
        EXPECT_EQ(BackgroundTint(), 3 * frame);
        EXPECT_EQ(TextDrawn(), frame == 84);
    }
    // Left clicks are refused while animating, so no click reached the window during the 85
    // frames.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->animating);
    // The tint is not reset when the fade ends: later frames keep 252, and the next click now
    // reaches the window.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(BackgroundTint(), 252);
        EXPECT_TRUE(TextDrawn());
    }
    EXPECT_EQ(log.front(), "fading left");
}

// Starting from 85, frame k tints 3 × (85 − k), so 255 first and 3 last, when the counter hits 0
// and the fade ends.
TEST_F(FadeTest, AFadeOutRunsEightyFiveFramesWithTints255To3) {
    window->fadeCounter = 85;
    window->animating = true;
    window->fadeIn = false;
    for (int frame = 0; frame < 85; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Frame();
        EXPECT_EQ(BackgroundTint(), 255 - 3 * frame);
        EXPECT_EQ(TextDrawn(), frame == 84);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window->animating);
    EXPECT_EQ(window->fadeCounter, 0);
    Frame();
    EXPECT_EQ(BackgroundTint(), 3);
}

// The help window lies above the fading one and has no objects; the fading window's text is
// hidden, so exactly two draws remain.
TEST_F(FadeTest, AFadeTintsTheWindowsAboveItInTheSameFrame) {
    WriteFile("top.png");
    const int topImage = LoadImageFile("top.png", 0);
    Open(list.helpWindow)->backgroundImage = topImage;
    window->fadeCounter = 10;
    window->animating = true;
    window->fadeIn = true;
    Frame();
    ASSERT_EQ(fake().draws().size(), 2u);
    EXPECT_EQ(fake().draws()[1].handle, topImage);
    // Counter 10 gives tint 30, and it still applies to the help background drawn later in the
    // frame.
    EXPECT_EQ(fake().draws()[1].tint.red, 30);
}

// a appears three times; one call removes every copy and keeps b before c, and a second call finds
// nothing. UseCount 1 shows the vector holds no copy of a any more.
TEST(EraseEqualObjectsTest, ErasesEveryEntryOfThatObjectAndKeepsTheRestInOrder) {
    Vosh::sp<Object> a(new Object());
    Vosh::sp<Object> b(new Object());
    Vosh::sp<Object> c(new Object());
    std::vector<Vosh::sp<Object>> objects = {a, b, a, c, a};
    EraseEqualObjects(a, objects);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Get(), b.Get());
    EXPECT_EQ(objects[1].Get(), c.Get());
    EraseEqualObjects(a, objects);
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_EQ(a.UseCount(), 1);
}

}  // namespace

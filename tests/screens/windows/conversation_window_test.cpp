/*
 * Checks the conversation window, which covers the screen and shows its list of conversation
 * objects one at a time, each typed out and then dropped by a left click. The fixture sets text
 * speed 0 and puts a plain window below to stand for the main window; tests add lines with
 * AddLine, open the window with Open and drive frames with MoveTo and Click. Helpers run frames
 * until the first line finishes or a line reaches a pause, and StartedMusic scans the fake's
 * recorded sound calls. When the last line goes the window closes and the investigation music
 * starts unless it is already current.
 */
#include "screens/windows/conversation_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/remove_conversation_window_effect.h"
#include "screens/objects/conversation_object.h"
#include "tests/screens/screen_fixture.h"

namespace {

// A conversation window over the main window, opened as the game opens it.
class ConversationWindowTest : public ScreenTest {
  protected:
    ConversationWindowTest() {
        // At speed 0 a line types one character per frame, as OnlyTheFirstLineIsDrawnAndTyped
        // shows.
        ConfigMng::GetInstance().textSpeed = 0;
        windows.AddWindow(below);
    }

    Vosh::sp<ConversationObject> AddLine(const std::string& text, int soundId = 0) {
        Vosh::sp<ConversationObject> line(new ConversationObject());
        line->SetText(text);
        // 0 leaves the line silent; the tests pass sound effect ids here.
        line->soundId = soundId;
        lines.push_back(line);
        return line;
    }

    Vosh::sp<ConversationWindow> Open() {
        WindowList::CreateConversationWindow(lines);
        return windows.conversationWindow;
    }

    // Frames with the cursor resting away from every line, until the first line is finished.
    void ReadFirstLine() {
        // Capped at 100 frames so a line that never finishes fails the assertion instead of
        // looping forever; a failed ASSERT returns only from this helper, not from the test.
        for (int frame = 0; frame < 100 && !window->objects.front()->IsFinished(); ++frame) {
            MoveTo(10, 10);
        }
        ASSERT_TRUE(window->objects.front()->IsFinished());
    }

    // Frames until the line waits at a pause.
    void ReadToThePause(ConversationObject& line) {
        for (int frame = 0; frame < 100 && !line.pageComplete; ++frame) {
            MoveTo(10, 10);
        }
        ASSERT_TRUE(line.pageComplete);
    }

    static int Handle(int entry) { return SoundMng::GetInstance().GetHandle(entry); }

    // True when any recorded call started the given handle; callers clear the calls first so only
    // later calls count.
    bool StartedMusic(int handle) {
        for (const kit::SoundCall& call : fake().soundCalls()) {
            if (call.kind == kit::SoundCallKind::Start && call.sound == handle) {
                return true;
            }
        }
        return false;
    }

    // The window below, standing for the main window.
    Vosh::sp<Window> below{new Window()};
    std::vector<Vosh::sp<Object>> lines;
    Vosh::sp<ConversationWindow> window;
};

TEST_F(ConversationWindowTest, CreationCoversTheScreenWithCopiesOfTheLinesInOrder) {
    const auto first = AddLine("一");
    const auto second = AddLine("二");
    window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(WindowList::GetConversationWindow().Get(), window.Get());
    ASSERT_EQ(windows.drawOrder.size(), 2u);
    EXPECT_EQ(windows.drawOrder[1].Get(), static_cast<Window*>(window.Get()));
    EXPECT_EQ(window->x, 0.0);
    EXPECT_EQ(window->y, 0.0);
    EXPECT_EQ(window->width, 800.0);
    EXPECT_EQ(window->height, 600.0);
    EXPECT_EQ(window->fadeCounter, 85);
    EXPECT_FALSE(window->animating);
    ASSERT_EQ(window->objects.size(), 2u);
    // The window holds the caller's own objects, by pointer and in order, while the caller's
    // vector keeps its two entries.
    EXPECT_EQ(window->objects[0].Get(), static_cast<Object*>(first.Get()));
    EXPECT_EQ(window->objects[1].Get(), static_cast<Object*>(second.Get()));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ConversationWindowTest, OnlyTheFirstLineIsDrawnAndTyped) {
    const auto first = AddLine("一二", SoundMng::kConfirmSe);
    const auto second = AddLine("三四", SoundMng::kRefuseSe);
    window = Open();
    // The first frame draws "一" and plays the first line's sound; the second frame completes "一二".
    MoveTo(10, 10);
    EXPECT_EQ(DrawsOfText("一").size(), 1u);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    MoveTo(10, 10);
    EXPECT_EQ(first->shownText, "一二");
    // The second line is untouched: no text, no sound, no ticks.
    EXPECT_EQ(second->shownText, "");
    EXPECT_FALSE(second->soundPlayed);
    EXPECT_EQ(second->tick, 0);
}

TEST_F(ConversationWindowTest, AClickAnywhereSkipsTheTypingLine) {
    // Speed 10, the slowest setting, keeps the line typing when the first click lands.
    ConfigMng::GetInstance().textSpeed = 10;
    // The \\s in the source puts a backslash and s in the string, the pause marker these tests
    // use.
    const auto first = AddLine("一二三\\s四");
    window = Open();
    Click(700, 50);
    EXPECT_TRUE(first->skipping);
    // Skipping keeps the line in place; only a finished line is dropped.
    EXPECT_EQ(window->objects.size(), 1u);
}

TEST_F(ConversationWindowTest, AClickOnAFinishedLineShowsTheNextInTheSameFrame) {
    AddLine("一");
    const auto second = AddLine("二", SoundMng::kConfirmSe);
    window = Open();
    ReadFirstLine();
    fake().ClearSoundCalls();
    // Dropping the finished line, drawing the next and playing its sound all happen in the click's
    // frame.
    Click(10, 10);
    ASSERT_EQ(window->objects.size(), 1u);
    EXPECT_EQ(window->objects[0].Get(), static_cast<Object*>(second.Get()));
    EXPECT_EQ(DrawsOfText("二").size(), 1u);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
}

TEST_F(ConversationWindowTest, ALineThatEndsInAPauseGoesAtTheNextClick) {
    const auto first = AddLine("あ\\s");
    AddLine("い");
    window = Open();
    ReadToThePause(*first);
    // A line waiting at its trailing pause counts as finished, so the next click advances.
    EXPECT_TRUE(first->IsFinished());
    Click(10, 10);
    ASSERT_EQ(window->objects.size(), 1u);
    EXPECT_EQ(DrawsOfText("い").size(), 1u);
}

TEST_F(ConversationWindowTest,
       TheFrameThatDropsTheLastLineClosesTheWindowWithTheInvestigationMusic) {
    AddLine("一");
    window = Open();
    ReadFirstLine();
    fake().ClearSoundCalls();
    Click(10, 10);
    EXPECT_FALSE(windows.conversationWindow);
    ASSERT_EQ(windows.drawOrder.size(), 1u);
    EXPECT_EQ(windows.drawOrder[0].Get(), below.Get());
    EXPECT_EQ(BGMController::GetInstance().GetImpl().CurrentTrack(), Handle(SoundMng::kBgmB003));
    // Closing switches the music to kBgmB003 and starts it.
    EXPECT_TRUE(StartedMusic(Handle(SoundMng::kBgmB003)));
}

TEST_F(ConversationWindowTest, ClosingWhileTheInvestigationMusicPlaysStartsNothing) {
    // With kBgmB003 already current and no lines, the first frame closes the window without
    // restarting the track.
    BGMController::GetInstance().GetImpl().ChangeBGM(Handle(SoundMng::kBgmB003));
    window = Open();
    fake().ClearSoundCalls();
    MoveTo(10, 10);
    EXPECT_FALSE(windows.conversationWindow);
    EXPECT_FALSE(StartedMusic(Handle(SoundMng::kBgmB003)));
    EXPECT_EQ(BGMController::GetInstance().GetImpl().CurrentTrack(), Handle(SoundMng::kBgmB003));
}

TEST_F(ConversationWindowTest, AFadingWindowNeitherDrawsNorTakesClicks) {
    const auto first = AddLine("一", SoundMng::kConfirmSe);
    window = Open();
    // A fade running in from counter 0: the window neither draws nor advances its line.
    window->fadeCounter = 0;
    window->animating = true;
    window->fadeIn = true;
    MoveTo(10, 10);
    EXPECT_TRUE(DrawsOfText("一").empty());
    EXPECT_EQ(first->shownText, "");
    EXPECT_FALSE(first->soundPlayed);

    // Called directly, past the input path: while fading a click neither skips nor drops, even a
    // line marked finished.
    window->OnLeftClick();
    EXPECT_FALSE(first->skipping);
    first->finished = true;
    window->OnLeftClick();
    EXPECT_EQ(window->objects.size(), 1u);
}

TEST_F(ConversationWindowTest, RightClicksAndTheWheelLeaveTheLinesAlone) {
    const auto first = AddLine("一二三\\s四");
    window = Open();
    ReadToThePause(*first);
    RightClick(10, 10);
    // One wheel notch down on the next frame; neither input changes the page or the pause.
    fake().QueueWheel(-1);
    MoveTo(10, 10);
    ASSERT_EQ(window->objects.size(), 1u);
    EXPECT_EQ(first->page, 0);
    EXPECT_TRUE(first->pageComplete);
}

TEST_F(ConversationWindowTest, TheRemovalClosesEveryEntryOfTheWindow) {
    window = Open();
    // Added a second time, the window has two draw-order entries; the removal effect clears both,
    // leaving only the window below.
    windows.AddWindow(window);
    ASSERT_EQ(windows.drawOrder.size(), 3u);
    new RemoveConversationWindowEffect();
    effects.Run();
    EXPECT_FALSE(windows.conversationWindow);
    EXPECT_EQ(windows.drawOrder.size(), 1u);
}

}  // namespace

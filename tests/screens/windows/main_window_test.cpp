/*
 * Drives the main investigation window inside a running main scene: the day and points display,
 * the seven category entries that open the source list, and the day command that asks about
 * resting or, once the case-solved event has occurred, fades the window out into the ending.
 * MainSceneTest loads a story with that event and ten sources owned from the start and changes to
 * the main scene; MainWindowTest then waits out the fade-in and clears recorded sounds, so its
 * tests start from a settled window. Positions rest on the fake's text measure, which turns hit
 * areas and text offsets into exact numbers.
 */
#include "screens/windows/main_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "model/event.h"
#include "screens/scenes/ending_scene.h"
#include "screens/scenes/main_scene.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/ending_story_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/story_window.h"
#include "tests/screens/scene_fixture.h"

namespace {

using kit::DrawCall;
using kit::DrawKind;

// Category labels in list order, drawn from y 50 in steps of 27, so "証言", the fifth, sits at y
// 158.
const char* const kCategories[] = {"事件概要", "人物情報", "現場状況", "物的証拠",
                                   "証言",     "推理",     "新規資料"};
const char* const kRestLabel = "明日まで休む";
// The day command shows this label instead of kRestLabel once the case-solved event has occurred.
const char* const kSolveLabel = "事件を解決する";

// Points inside the entries. The fake measures a two-byte character at the font's size, so
// "証言" spans x 25 to 61, "明日まで休む" 25 to 133 and "事件を解決する" 25 to 151.
constexpr int kTestimonyX = 30;
// 158 + 7, inside "証言"'s 158 to 176.
constexpr int kTestimonyY = 165;
// "推理", sixth, spans y 185 to 203.
constexpr int kReasoningY = 190;
constexpr int kCommandX = 30;
// Inside the day command, drawn at y 251.
constexpr int kCommandY = 255;
// Right of "明日まで休む", still on "事件を解決する".
constexpr int kSolveLabelTailX = 145;
// Main window, left of the source window.
constexpr int kBesideX = 100;
constexpr int kBesideY = 400;

// A story with the case-solved event and ten sources of "証言" owned from the start, and the
// main scene of a resumed game (no start conversation) started.
class MainSceneTest : public SceneTest {
  protected:
    MainSceneTest() {
        StoryFiles story;
        story.events = {EventRecord(kCaseSolved)};
        for (std::int32_t id = 1; id <= 10; ++id) {
            // All ten are start sources in one category, so the "証言" list opens with enough
            // entries to scroll.
            story.sources.push_back(SourceRecord(id).StartFlag(1).Category("証言"));
        }
        LoadStory(story);
        player.startConversationFlag = true;
        scenes.ChangeScene(Vosh::sp<Scene>(new MainScene()));
    }
};

TEST_F(MainSceneTest, ClicksDuringTheFadeInHaveNoEffect) {
    // One frame in, the window is still fading in: neither clicks nor the right click take effect,
    // and nothing is queued.
    Frame();
    fake().ClearSoundCalls();
    Click(kTestimonyX, kTestimonyY);
    Click(kCommandX, kCommandY);
    RightClick(kBesideX, kBesideY);
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_FALSE(windows.checkYesNoWindow);
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_TRUE(effects.Queued().empty());

    Frames(kFadeFrames - 7);
    // The fade-in has ended by here, so the same click now opens the list.
    ASSERT_FALSE(windows.mainWindow->animating);
    Click(kTestimonyX, kTestimonyY);
    EXPECT_TRUE(windows.sourceWindow);
}

// The main window faded in.
class MainWindowTest : public MainSceneTest {
  protected:
    MainWindowTest() {
        Frames(kFadeFrames);
        fake().ClearSoundCalls();
    }

    MainWindow& Main() { return *windows.mainWindow; }
    Event& CaseSolved() { return *events.eventData.at(kCaseSolved); }

    // The one draw of a text in the last frame.
    DrawCall TextDraw(const std::string& text) {
        // Records a failure unless exactly one draw matched, and returns an empty DrawCall when
        // none did.
        const std::vector<DrawCall> found = DrawsOfText(text);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? DrawCall{} : found[0];
    }
};

TEST_F(MainWindowTest, TheDayDisplayShowsTheDayAndThePointsAndFollowsTheCounters) {
    Frame();
    const DrawCall day = TextDraw("1日目");
    EXPECT_EQ(day.x, 25);
    EXPECT_EQ(day.y, 5);
    EXPECT_EQ(day.colour, static_cast<std::uint32_t>(NamedColors::white));
    EXPECT_EQ(day.font, FontHandles::font18);
    const DrawCall points = TextDraw("推理ポイント 3");
    // "1日目" is 9 + 2 × 18 = 45 wide, so the points text starts at 25 + 45 + 15 = 85.
    EXPECT_EQ(points.x, 25 + 45 + 15) << "15 pixels right of the day text's 45";
    EXPECT_EQ(points.y, 5);
    EXPECT_EQ(points.colour, static_cast<std::uint32_t>(NamedColors::white));
    EXPECT_EQ(points.font, FontHandles::font18);

    player.deductionPoints = 2;
    player.dayCounter = 12;
    Frame();
    EXPECT_EQ(TextDraw("12日目").x, 25);
    // "12日目" is 2 × 9 + 36 = 54 wide, and the points text moves right with it.
    EXPECT_EQ(TextDraw("推理ポイント 2").x, 25 + 54 + 15);
}

// Values of five digits and more are shown with every digit.
TEST_F(MainWindowTest, LongValuesAreShownWhole) {
    struct Case {
        std::int32_t day;
        std::int32_t points;
        const char* dayText;
        const char* pointsText;
        int pointsX;
    };
    // Widths: "12345日目" is 5 × 9 + 36 = 81, and "2147483647日目", the largest int32, is 10 × 9 + 36
    // = 126.
    const Case cases[] = {
        {12345, 3, "12345日目", "推理ポイント 3", 25 + 81 + 15},
        {1, 100000, "1日目", "推理ポイント 100000", 25 + 45 + 15},
        {2147483647, 99999, "2147483647日目", "推理ポイント 99999", 25 + 126 + 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayText);
        player.dayCounter = c.day;
        player.deductionPoints = c.points;
        Frame();
        EXPECT_EQ(TextDraw(c.dayText).x, 25);
        EXPECT_EQ(TextDraw(c.pointsText).x, c.pointsX);
    }
}

TEST_F(MainWindowTest, TheFramesCategoriesAndDayCommandLieWhereTheLayoutPutsThem) {
    Frame();
    EXPECT_EQ(Main().objects.size(), 12u);
    const std::vector<DrawCall> frames = DrawsOfImage(GraphMng::GetInstance().windowFrame);
    ASSERT_EQ(frames.size(), 3u);
    // Left, top, right and bottom of the day display, category and day command frames, each drawn
    // stretched.
    const int expected[3][4] = {{20, 0, 208, 32}, {20, 45, 190, 239}, {20, 246, 156, 274}};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(frames[index].kind, DrawKind::Stretched);
        EXPECT_EQ(frames[index].x, expected[index][0]);
        EXPECT_EQ(frames[index].y, expected[index][1]);
        EXPECT_EQ(frames[index].x2, expected[index][2]);
        EXPECT_EQ(frames[index].y2, expected[index][3]);
    }
    int top = 50;
    for (const char* category : kCategories) {
        const DrawCall entry = TextDraw(category);
        EXPECT_EQ(entry.x, 25) << category;
        EXPECT_EQ(entry.y, top) << category;
        EXPECT_EQ(entry.colour, static_cast<std::uint32_t>(NamedColors::white));
        EXPECT_EQ(entry.font, FontHandles::font18);
        top += 27;
    }
    const DrawCall command = TextDraw(kRestLabel);
    EXPECT_EQ(command.x, 25);
    EXPECT_EQ(command.y, 251);
    EXPECT_EQ(command.colour, static_cast<std::uint32_t>(NamedColors::white));
}

// An entry's hit area is its text's size, all four edges included.
TEST_F(MainWindowTest, AnEntryLightsUpUnderTheCursorWithinItsText) {
    // x 61 and y 176 are the right and bottom edges of "証言" (25 to 61, 158 to 176) and still hit;
    // x 62 misses.
    MoveTo(61, 176);
    EXPECT_EQ(TextDraw("証言").colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
    MoveTo(62, 176);
    EXPECT_EQ(TextDraw("証言").colour, static_cast<std::uint32_t>(NamedColors::white));
    MoveTo(kCommandX, kCommandY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
}

TEST_F(MainWindowTest, TheMarkedCategoryMovesToX100InYellowUntilTheListCloses) {
    Click(kTestimonyX, kTestimonyY);
    ASSERT_TRUE(windows.sourceWindow);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    // (100, 400) is over the main window away from every entry, so nothing is hovered.
    MoveTo(kBesideX, kBesideY);
    DrawCall entry = TextDraw("証言");
    EXPECT_EQ(entry.x, 100);
    EXPECT_EQ(entry.y, 158);
    EXPECT_EQ(entry.colour, static_cast<std::uint32_t>(NamedColors::yellow));

    // At x 110 the moved entry is hovered; its old spot at x 30 no longer is.
    MoveTo(110, kTestimonyY);
    entry = TextDraw("証言");
    EXPECT_EQ(entry.x, 100);
    EXPECT_EQ(entry.colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
    MoveTo(kTestimonyX, kTestimonyY);
    EXPECT_EQ(TextDraw("証言").colour, static_cast<std::uint32_t>(NamedColors::yellow))
        << "its hit area moved with it";

    fake().ClearSoundCalls();
    RightClick(kBesideX, kBesideY);
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});
    // It takes one more frame before the entry is drawn back at x 25 in white.
    Frame();
    entry = TextDraw("証言");
    EXPECT_EQ(entry.x, 25);
    EXPECT_EQ(entry.colour, static_cast<std::uint32_t>(NamedColors::white));
}

TEST_F(MainWindowTest, TheMarkedCategoryClickedAgainListsFromTheTop) {
    Click(kTestimonyX, kTestimonyY);
    WheelAt(kBesideX, kBesideY, -2);
    WheelAt(kBesideX, kBesideY, -1);
    ASSERT_EQ(windows.sourceWindow->scrollOffset, 2);
    const Vosh::sp<SourceWindow> list = windows.sourceWindow;
    fake().ClearSoundCalls();
    // Clicking the marked entry at its moved place keeps the same list, scrolls it back to 0 and
    // plays the confirm sound.
    Click(110, kTestimonyY);
    EXPECT_EQ(windows.sourceWindow.Get(), list.Get());
    EXPECT_EQ(list->scrollOffset, 0);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    EXPECT_EQ(TextDraw("証言").x, 100);
}

TEST_F(MainWindowTest, ACategoryWithoutSourcesIsRefusedAndLeavesTheListAndMarksAsTheyWere) {
    // No source in this story has the "推理" category, so it is refused and no list opens.
    Click(kTestimonyX, kReasoningY);
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});

    Click(kTestimonyX, kTestimonyY);
    const Vosh::sp<SourceWindow> list = windows.sourceWindow;
    ASSERT_TRUE(list);
    fake().ClearSoundCalls();
    // With a list open, the refused click leaves the list, the mark on "証言" and "推理"'s place
    // unchanged.
    Click(kTestimonyX, kReasoningY);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kRefuseSe});
    EXPECT_EQ(windows.sourceWindow.Get(), list.Get());
    const DrawCall marked = TextDraw("証言");
    EXPECT_EQ(marked.x, 100);
    EXPECT_EQ(marked.colour, static_cast<std::uint32_t>(NamedColors::yellow));
    EXPECT_EQ(TextDraw("推理").x, 25);
}

TEST_F(MainWindowTest, DeselectingUnmarksEveryCategory) {
    for (const Vosh::sp<Object>& object : Main().objects) {
        // Every object, day command and day text included, is marked before the reset.
        object->SetSelected(true);
    }
    Main().DeselectCategories();
    Frame();
    for (const char* category : kCategories) {
        const DrawCall entry = TextDraw(category);
        EXPECT_EQ(entry.x, 25) << category;
        EXPECT_EQ(entry.colour, static_cast<std::uint32_t>(NamedColors::white)) << category;
    }
    EXPECT_EQ(TextDraw(kRestLabel).x, 25) << "the day command is no category";
    EXPECT_EQ(TextDraw("1日目").x, 25);
}

TEST_F(MainWindowTest, TheDayCommandNeitherReactsNorLightsUpWhileASourceWindowIsOpen) {
    Click(kTestimonyX, kTestimonyY);
    ASSERT_TRUE(windows.sourceWindow);
    fake().ClearSoundCalls();
    // While a list is open the day command neither lights up nor reacts to a click, and no sound
    // plays.
    MoveTo(kCommandX, kCommandY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::white));
    Click(kCommandX, kCommandY);
    EXPECT_FALSE(windows.checkYesNoWindow);
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_TRUE(windows.sourceWindow);

    RightClick(kBesideX, kBesideY);
    fake().ClearSoundCalls();
    // Once the list is closed the same click asks the rest question with the confirm sound.
    Click(kCommandX, kCommandY);
    EXPECT_TRUE(windows.checkYesNoWindow) << "asks whether to rest until tomorrow";
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
}

// From the click the window fades out over 85 frames; the 85th draws it whole under tint 3
// and starts the ending.
TEST_F(MainWindowTest, AfterTheCaseIsSolvedTheDayCommandFadesOutToTheEndingInThe85thFrame) {
    CaseSolved().occurred = true;
    Frame();
    EXPECT_EQ(TextDraw(kSolveLabel).x, 25);
    // x 145 is past "明日まで休む"'s end at 133 but within "事件を解決する"'s end at 151.
    MoveTo(kSolveLabelTailX, kCommandY);
    EXPECT_EQ(TextDraw(kSolveLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen))
        << "the click area fits the longer label";

    fake().ClearSoundCalls();
    Click(kSolveLabelTailX, kCommandY);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kConfirmSe});
    EXPECT_FALSE(windows.checkYesNoWindow) << "no question";
    EXPECT_TRUE(Main().animating);
    EXPECT_FALSE(Main().fadeIn);
    // The tint starts at 255 in the click's frame and falls by 3 each frame, so 85 frames end at
    // 3; meanwhile only the background is drawn.
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().mainBackground).at(0).tint.red, 255);
    EXPECT_TRUE(DrawsOfText(kSolveLabel).empty()) << "the background alone while fading";

    Frames(40);
    fake().ClearSoundCalls();
    Click(kSolveLabelTailX, kCommandY);
    EXPECT_TRUE(PlayedEffects().empty()) << "a fading window takes no click";
    Frames(41);
    ASSERT_TRUE(windows.mainWindow);
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().mainBackground).at(0).tint.red, 6);

    // The last fade frame draws the objects again, then the window closes, the ending scene and
    // its story window start and kBgmB005 plays.
    Frame();
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().mainBackground).at(0).tint.red, 3);
    EXPECT_EQ(DrawsOfText(kSolveLabel).size(), 1u) << "the last frame draws the objects";
    EXPECT_FALSE(windows.mainWindow);
    EXPECT_NE(dynamic_cast<EndingScene*>(scenes.currentScene.Get()), nullptr);
    EXPECT_NE(dynamic_cast<EndingStoryWindow*>(windows.storyWindow.Get()), nullptr);
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB005));
}

// A save from before the solution, loaded while the window stays open, clears the flag again.
TEST_F(MainWindowTest, TheDayCommandsLabelAndClickAreaFollowTheEventBack) {
    CaseSolved().occurred = true;
    Frame();
    ASSERT_EQ(DrawsOfText(kSolveLabel).size(), 1u);
    MoveTo(kSolveLabelTailX, kCommandY);
    // Cleared while the cursor rests on the command.
    CaseSolved().occurred = false;
    MoveTo(kSolveLabelTailX, kCommandY);
    EXPECT_EQ(TextDraw(kSolveLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen))
        << "under the cursor the label stays";
    // Away from the cursor the plain draw looks the event up again and shows the rest label.
    MoveTo(kBesideX, kBesideY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::white));
    // The click area now fits the 108-pixel rest label, so x 145 misses it.
    MoveTo(kSolveLabelTailX, kCommandY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::white))
        << "the click area shrank back to the shorter label";
    MoveTo(kCommandX, kCommandY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
    Click(kCommandX, kCommandY);
    EXPECT_TRUE(windows.checkYesNoWindow);
    // The rest question opens and no fade starts.
    EXPECT_FALSE(Main().animating);
}

// The hovered draw shows the label as it is: the event is looked up only by the plain draw.
TEST_F(MainWindowTest, UnderTheCursorTheDayCommandKeepsItsLabelWithoutLookingTheEventUp) {
    MoveTo(kCommandX, kCommandY);
    // Set while hovered: the hovered draw keeps the rest label until the cursor leaves.
    CaseSolved().occurred = true;
    MoveTo(kCommandX, kCommandY);
    EXPECT_EQ(TextDraw(kRestLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
    MoveTo(kBesideX, kBesideY);
    EXPECT_EQ(TextDraw(kSolveLabel).colour, static_cast<std::uint32_t>(NamedColors::white));

    // With the event gone, a hovered draw raises no error and keeps the solve label from the last
    // plain draw.
    events.eventData.erase(kCaseSolved);
    MoveTo(kCommandX, kCommandY);
    EXPECT_EQ(TakeError(), "") << "no event looked up, so none missing";
    EXPECT_EQ(TextDraw(kSolveLabel).colour, static_cast<std::uint32_t>(NamedColors::lightGreen));
}

TEST_F(MainWindowTest, WithoutTheCaseSolvedEventTheDayCommandReportsItAndAsksTheRestQuestion) {
    events.eventData.erase(kCaseSolved);
    Frame();
    // The plain draw reports the missing event and falls back to the rest label, and the click
    // then asks the rest question.
    EXPECT_EQ(TakeError(), "指定されたIDのイベントが見つかりませんでした");
    EXPECT_EQ(TextDraw(kRestLabel).x, 25);
    Click(kCommandX, kCommandY);
    EXPECT_TRUE(windows.checkYesNoWindow);
    EXPECT_FALSE(Main().animating);
}

TEST_F(MainWindowTest, ARightClickWithoutASourceWindowDoesNothing) {
    // Draw order snapshot, compared entry by entry after the right click.
    const std::vector<Vosh::sp<Window>> before = windows.drawOrder;
    RightClick(kBesideX, kBesideY);
    EXPECT_TRUE(PlayedEffects().empty());
    ASSERT_EQ(windows.drawOrder.size(), before.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(windows.drawOrder[index].Get(), before[index].Get());
    }
}

// The wheel over the main window scrolls the open list as the wheel over the list does.
TEST_F(MainWindowTest, TheWheelOverTheMainWindowScrollsTheOpenList) {
    // With no list open the wheel changes nothing and queues nothing.
    WheelAt(kBesideX, kBesideY, -1);
    EXPECT_EQ(Main().scrollOffset, 0);
    EXPECT_TRUE(effects.Queued().empty());

    Click(kTestimonyX, kTestimonyY);
    SourceWindow& list = *windows.sourceWindow;
    // Notches and the expected offset after each: one step per notch, held between 0 and 2.
    const int steps[][2] = {{-1, 1}, {-1, 2}, {-1, 2}, {1, 1}, {1, 0}, {1, 0}};
    for (const auto& [notches, offset] : steps) {
        WheelAt(kBesideX, kBesideY, notches);
        EXPECT_EQ(list.scrollOffset, offset) << "over the main window, " << notches;
    }
    for (const auto& [notches, offset] : steps) {
        WheelAt(500, kBesideY, notches);
        EXPECT_EQ(list.scrollOffset, offset) << "over the list, " << notches;
    }
    // The main window's own offset never moves.
    EXPECT_EQ(Main().scrollOffset, 0);
}

// Only a fade-out run to its end leads to the ending: a main window that never faded does not.
TEST_F(MainWindowTest, AMainWindowThatNeverFadedStaysOpen) {
    WindowList::CreateMainWindow();
    Frames(2);
    EXPECT_TRUE(windows.mainWindow);
    EXPECT_FALSE(windows.storyWindow);
    EXPECT_NE(dynamic_cast<MainScene*>(scenes.currentScene.Get()), nullptr);
}

}  // namespace

/*
 * Tests Progress through Init, Update and its destructor, with fake sound, clock and files. The
 * tests cover the shared objects it publishes and withdraws, the order of effects and music within
 * a frame, quitting on a pending error, starting in the opening or resuming into the main scene,
 * and when the icon bar appears. Each test builds its own Progress, so the pointers in
 * GeneralInformation are set and cleared within each test.
 */
#include "app/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/general_information.h"
#include "engine/home_directory.h"
#include "engine/sound_mng.h"
#include "model/player_mng.h"
#include "model/save_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/effects/remove_opening_story_window_effect.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/main_window.h"
#include "screens/windows/opening_story_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/window_list.h"
#include "tests/engine/sound_fixture.h"
#include "tests/support/smallest_story.h"

namespace {

// The sound table loaded and the smallest whole story and source files in the home directory.
class ProgressTest : public SoundFixture {
  protected:
    // Writes every file of the smallest story under data/, so that Init can load the story and the
    // sources without reporting an error.
    ProgressTest() {
        for (const auto& [file, bytes] : SmallestStoryFiles()) {
            WriteFile("data/" + file, bytes);
        }
    }
};

TEST_F(ProgressTest, InitPublishesTheSharedObjectsAndTheDestructorWithdrawsThem) {
    {
        Progress progress;
        progress.Init();
        EXPECT_NE(GeneralInformation::effectList, nullptr);
        EXPECT_NE(GeneralInformation::eventList, nullptr);
        EXPECT_NE(GeneralInformation::sourceList, nullptr);
        EXPECT_NE(GeneralInformation::windowList, nullptr);
        EXPECT_NE(GeneralInformation::sceneMng, nullptr);
        EXPECT_NE(GeneralInformation::popUpWindow, nullptr);
        ASSERT_NE(GeneralInformation::playerMng, nullptr);
        EXPECT_EQ(GeneralInformation::playerMng->dayCounter, 1);
        EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage());
    }
    EXPECT_EQ(GeneralInformation::effectList, nullptr);
    EXPECT_EQ(GeneralInformation::eventList, nullptr);
    EXPECT_EQ(GeneralInformation::sourceList, nullptr);
    EXPECT_EQ(GeneralInformation::windowList, nullptr);
    EXPECT_EQ(GeneralInformation::playerMng, nullptr);
    EXPECT_EQ(GeneralInformation::sceneMng, nullptr);
    EXPECT_EQ(GeneralInformation::popUpWindow, nullptr);
}

// A music switch asked for in the effect pass is started and levelled in the same frame, and
// a frame without a pending message does not end the loop.
TEST_F(ProgressTest, EffectsRunBeforeTheMusicUpdateOfTheSameFrame) {
    Progress progress;
    progress.Init();
    new PlaySEEffect(3);
    // The effect is queued before the frame. Sound calls are cleared so that only this Update's
    // calls are searched.
    fake().ClearSoundCalls();
    progress.Update();
    const int b001 = Handle(SoundMng::kBgmB001);
    EXPECT_EQ(Music().CurrentTrack(), b001);
    const std::vector<SoundCall>& calls = fake().soundCalls();
    // The level call is searched for only from the start call on, so it must come after the track
    // starts within the same frame.
    const auto start =
        std::find(calls.begin(), calls.end(), SoundCall{SoundCallKind::Start, b001, 1});
    ASSERT_NE(start, calls.end());
    EXPECT_NE(std::find(start, calls.end(), SoundCall{SoundCallKind::SetLevel, b001, 0}),
              calls.end())
        << "the music update of the same frame levels the new track";
    EXPECT_FALSE(progress.ShouldQuit());
}

TEST_F(ProgressTest, APendingMessageIsShownAndSetsTheQuitFlag) {
    Progress progress;
    progress.Init();
    // The reported text must reach exactly one message box unchanged.
    ErrorMng::GetInstance().Report("指定されたIDの資料が見つかりませんでした");
    progress.Update();
    EXPECT_TRUE(progress.ShouldQuit());
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "指定されたIDの資料が見つかりませんでした");
}

TEST_F(ProgressTest, WithoutASaveTheGameStartsWithTheOpeningAndItsIconBarAFrameLater) {
    // The save folder exists but holds only a placeholder file, so there is no save to resume.
    WriteFile("data/save/.keep");
    Progress progress;
    progress.Init();
    EXPECT_NE(dynamic_cast<OpeningScene*>(GeneralInformation::sceneMng->currentScene.Get()),
              nullptr);
    const WindowList& windows = *GeneralInformation::windowList;
    EXPECT_NE(dynamic_cast<OpeningStoryWindow*>(windows.storyWindow.Get()), nullptr);
    EXPECT_FALSE(windows.mainWindow);
    EXPECT_FALSE(windows.selectConfigWindow);
    EXPECT_EQ(Music().CurrentTrack(), Handle(SoundMng::kBgmB004));
    // The icon bar is made in the first Update. It has one icon because no main window exists yet.
    progress.Update();
    ASSERT_TRUE(windows.selectConfigWindow);
    EXPECT_EQ(windows.selectConfigWindow->objects.size(), 1u);
}

// Saves written by a running game, then given last-write times; the newest is resumed whatever
// its name.
TEST_F(ProgressTest, TheNewestSaveByLastWriteTimeIsResumedIntoTheMainScene) {
    struct Save {
        const char* name;
        int day;
    };
    // Each save has a different day, so the resumed day shows which save was loaded, and the
    // newest save is not always the first or last by name.
    const Save saves[] = {{"a.sav", 7}, {"m.sav", 5}, {"z.sav", 4}};
    WriteFile("data/save/.keep");
    {
        Progress writer;
        writer.Init();
        for (const Save& save : saves) {
            GeneralInformation::playerMng->dayCounter = save.day;
            // The flag is set before each save, and the test then expects no conversation window
            // after resuming.
            GeneralInformation::playerMng->startConversationFlag = true;
            ASSERT_TRUE(SaveMng::GetInstance().Save(save.name));
        }
    }
    // Each pass makes a different save the newest: 3000 for it against 1000 + index for the
    // others. For example, newest = 1 makes m.sav newest and expects day 5.
    for (int newest = 0; newest < 3; ++newest) {
        SCOPED_TRACE(saves[newest].name);
        for (int index = 0; index < 3; ++index) {
            SetModificationTime(std::string("data/save/") + saves[index].name,
                                index == newest ? 3000 : 1000 + index);
        }
        Progress progress;
        progress.Init();
        EXPECT_EQ(GeneralInformation::playerMng->dayCounter, saves[newest].day);
        EXPECT_NE(dynamic_cast<MainScene*>(GeneralInformation::sceneMng->currentScene.Get()),
                  nullptr);
        const WindowList& windows = *GeneralInformation::windowList;
        EXPECT_TRUE(windows.mainWindow);
        EXPECT_FALSE(windows.storyWindow);
        EXPECT_FALSE(windows.conversationWindow) << "the start conversation was seen";
        EXPECT_EQ(Music().CurrentTrack(), Handle(SoundMng::kBgmB003));
    }
}

// Checks the frame order. A scene change requested by an effect happens in that same Update, and
// the icon bar is cleared along with the other windows. The bar comes back one Update later with
// four icons, at the top of the draw order.
TEST_F(ProgressTest, ASceneSetInTheEffectPassStartsInItsFrameAndItsIconBarInTheNext) {
    WriteFile("data/save/.keep");
    Progress progress;
    progress.Init();
    progress.Update();
    const WindowList& windows = *GeneralInformation::windowList;
    ASSERT_TRUE(windows.selectConfigWindow);

    // Queued between frames, so it runs in the next Update's effect pass.
    new RemoveOpeningStoryWindowEffect();
    progress.Update();
    EXPECT_NE(dynamic_cast<MainScene*>(GeneralInformation::sceneMng->currentScene.Get()), nullptr);
    EXPECT_TRUE(windows.mainWindow);
    EXPECT_FALSE(windows.storyWindow);
    EXPECT_FALSE(windows.selectConfigWindow);
    progress.Update();
    ASSERT_TRUE(windows.selectConfigWindow);
    EXPECT_EQ(windows.selectConfigWindow->objects.size(), 4u);
    EXPECT_EQ(windows.drawOrder.back().Get(), windows.selectConfigWindow.Get());
}

}  // namespace

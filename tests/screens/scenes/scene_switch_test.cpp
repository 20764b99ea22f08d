/*
 * Tests how SceneMng starts scenes: the main scene's first and resumed openings, the clearing of
 * every window when a scene starts, and the switches that start nothing. It also covers the icon
 * bar that a switch queues for the next frame's effect pass. The fixture loads an opening of two
 * lines and a start table of two events holding three lines in all. Tests switch either through
 * ChangeScene, which starts the scene at once, or by setting nextScene, which the next frame picks
 * up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/remove_opening_story_window_effect.h"
#include "screens/objects/conversation_object.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "screens/windows/story_window.h"
#include "tests/screens/scene_fixture.h"

namespace {

// The main scene's start, and the switch from one scene to the next with its icon bar.
class SceneSwitchTest : public SceneTest {
  protected:
    SceneSwitchTest() {
        StoryFiles story;
        story.events = {EventRecord(kCaseSolved)};
        story.opening = {StoryEvent(1, {"一行目", "二行目"})};
        story.start = {StoryEvent(1, {"始まり"}), StoryEvent(2, {"捜査開始", "はい"})};
        LoadStory(story);
    }

    // Raw pointers of the draw order, so that whole orders compare with EXPECT_EQ.
    std::vector<Window*> DrawOrder() const {
        std::vector<Window*> order;
        for (const Vosh::sp<Window>& window : windows.drawOrder) {
            order.push_back(window.Get());
        }
        return order;
    }
};

TEST_F(SceneSwitchTest, TheFirstVisitOfTheMainSceneFadesInTheStartConversationWithB001) {
    scenes.ChangeScene(Vosh::sp<Scene>(new MainScene()));

    const Vosh::sp<MainWindow> main = windows.mainWindow;
    const Vosh::sp<ConversationWindow> conversation = windows.conversationWindow;
    ASSERT_TRUE(main);
    ASSERT_TRUE(conversation);
    // The conversation window comes after the main window in the draw order, and both start their
    // fade-in at counter 0.
    EXPECT_EQ(DrawOrder(), (std::vector<Window*>{main.Get(), conversation.Get()}));
    EXPECT_EQ(main->backgroundImage, GraphMng::GetInstance().mainBackground);
    for (const Window* window : DrawOrder()) {
        EXPECT_EQ(window->fadeCounter, 0);
        EXPECT_TRUE(window->animating);
        EXPECT_TRUE(window->fadeIn);
    }
    ASSERT_EQ(conversation->objects.size(), 3u) << "the start lines of every start event";
    const std::vector<std::string> texts = {"始まり", "捜査開始", "はい"};
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const auto* line = dynamic_cast<ConversationObject*>(conversation->objects[index].Get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->fullText, texts[index]);
    }
    EXPECT_TRUE(player.startConversationFlag);
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB001));
}

TEST_F(SceneSwitchTest, AResumedGameWhoseStartConversationWasSeenOpensTheMainWindowAloneWithB003) {
    // Marks the start conversation as already seen, as in a resumed game.
    player.startConversationFlag = true;
    scenes.ChangeScene(Vosh::sp<Scene>(new MainScene()));
    ASSERT_TRUE(windows.mainWindow);
    EXPECT_FALSE(windows.conversationWindow);
    EXPECT_EQ(DrawOrder(), std::vector<Window*>{windows.mainWindow.Get()});
    EXPECT_TRUE(windows.mainWindow->animating);
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB003));
}

TEST_F(SceneSwitchTest, ASceneStartClearsEveryWindow) {
    scenes.ChangeScene(Vosh::sp<Scene>(new MainScene()));
    // This frame's effect pass makes the main scene's icon bar.
    Frame();
    ASSERT_TRUE(windows.selectConfigWindow);
    // Set directly rather than through ChangeScene; the next frame starts it and drops every
    // window, while the new icon bar is only queued.
    scenes.nextScene = Vosh::sp<Scene>(new OpeningScene());
    Frame();
    ASSERT_TRUE(windows.storyWindow);
    EXPECT_EQ(DrawOrder(), std::vector<Window*>{windows.storyWindow.Get()});
    EXPECT_FALSE(windows.mainWindow);
    EXPECT_FALSE(windows.conversationWindow);
    EXPECT_FALSE(windows.selectConfigWindow);
}

// The icon bar is asked for by the switch and made in the next frame's effect pass, so it is
// drawn from the frame after that; it holds four icons when a main window exists.
TEST_F(SceneSwitchTest, TheIconBarOfANewSceneOpensOneFrameAfterTheSwitch) {
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    EXPECT_FALSE(windows.selectConfigWindow) << "ChangeScene only queues the icon bar";
    Frame();
    ASSERT_TRUE(windows.selectConfigWindow);
    // One icon only, since no main window exists in the opening.
    EXPECT_EQ(windows.selectConfigWindow->objects.size(), 1u) << "the settings icon alone";
    EXPECT_EQ(windows.drawOrder.back().Get(), windows.selectConfigWindow.Get());

    // Its effect pass sets the main scene, which starts in the same frame and clears the opening's
    // icon bar.
    new RemoveOpeningStoryWindowEffect();
    Frame();
    EXPECT_TRUE(windows.mainWindow) << "the scene set in the effect pass started in its frame";
    EXPECT_FALSE(windows.selectConfigWindow);
    // This frame's effect pass makes the new bar with four icons after the frame's draws, so the
    // save icon shows from the next frame.
    Frame();
    ASSERT_TRUE(windows.selectConfigWindow);
    EXPECT_EQ(windows.selectConfigWindow->objects.size(), 4u);
    EXPECT_EQ(windows.drawOrder.back().Get(), windows.selectConfigWindow.Get());
    EXPECT_TRUE(DrawsOfImage(GraphMng::GetInstance().saveIcon).empty()) << "made after the draw";
    Frame();
    EXPECT_EQ(DrawsOfImage(GraphMng::GetInstance().saveIcon).size(), 1u);
}

TEST_F(SceneSwitchTest, TheCurrentSceneSetAgainAsTheNextStartsNothing) {
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    Frame();
    const Vosh::sp<StoryWindow> story = windows.storyWindow;
    // The same scene object set again as next: the next frame keeps the story window and the icon
    // bar and queues no effect.
    scenes.nextScene = scenes.currentScene;
    Frame();
    EXPECT_EQ(windows.storyWindow.Get(), story.Get());
    EXPECT_TRUE(windows.selectConfigWindow);
    EXPECT_TRUE(effects.Queued().empty()) << "no icon bar asked for";
}

// Every request makes a new scene object, so the opening asked for during the opening starts
// again from its first line.
TEST_F(SceneSwitchTest, ANewOpeningDuringTheOpeningStartsItAgainFromTheFirstLine) {
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    Frames(kFadeFrames);
    // Reads the first line, leaving the second on screen.
    ReadStoryLine();
    const Vosh::sp<StoryWindow> first = windows.storyWindow;
    ASSERT_EQ(StoryLine()->fullText, "二行目");

    // A new OpeningScene object, so the next frame starts the opening again with a new story
    // window fading in from the first of its two lines.
    scenes.nextScene = Vosh::sp<Scene>(new OpeningScene());
    Frame();
    ASSERT_TRUE(windows.storyWindow);
    EXPECT_NE(windows.storyWindow.Get(), first.Get());
    EXPECT_EQ(windows.storyWindow->objects.size(), 2u);
    EXPECT_EQ(StoryLine()->fullText, "一行目");
    EXPECT_TRUE(windows.storyWindow->animating);
}

TEST_F(SceneSwitchTest, NothingIsSwitchedBeforeTheFirstScene) {
    // With no current scene, the next frame leaves nextScene unstarted and opens no window.
    scenes.nextScene = Vosh::sp<Scene>(new OpeningScene());
    Frame();
    EXPECT_FALSE(scenes.currentScene);
    EXPECT_TRUE(windows.drawOrder.empty());
}

}  // namespace

/*
 * Tests the story scenes frame by frame. The opening and ending story windows fade in over the
 * story background with their music, show their lines one at a time and fade out after the last
 * line. They then start the main scene or, for the ending, leave the closing words pending in
 * ErrorMng. The fixture loads a story whose event table holds only the case-solved event and whose
 * opening or ending table holds one event. It checks the draws of the background and line box
 * images in the last frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/remove_main_window_effect.h"
#include "screens/objects/conversation_object.h"
#include "screens/scenes/ending_scene.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/windows/ending_story_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/opening_story_window.h"
#include "screens/windows/story_window.h"
#include "tests/screens/recording_window.h"
#include "tests/screens/scene_fixture.h"

namespace {

using kit::DrawCall;

// The text the ending's fade-out is expected to leave pending in ErrorMng.
const char* const kClosingWords = "お疲れ様でした。楽しんでいただけたら幸いです。";

// The story scenes: the story window's fade-in, its lines, its fade-out and what follows.
class StorySceneTest : public SceneTest {
  protected:
    // Only the case-solved event goes into the event table; the texts become the lines of opening
    // event 1.
    void LoadOpening(const std::vector<std::string>& texts) {
        StoryFiles story;
        story.events = {EventRecord(kCaseSolved)};
        story.opening = {StoryEvent(1, texts)};
        LoadStory(story);
    }

    // Draws of the story background in the last frame.
    std::vector<DrawCall> Backgrounds() {
        return DrawsOfImage(GraphMng::GetInstance().storyBackground);
    }
    // Draws of a conversation line's box in the last frame: a line was on screen.
    std::vector<DrawCall> LineBoxes() {
        return DrawsOfImage(GraphMng::GetInstance().conversationWindow);
    }
};

TEST_F(StorySceneTest, TheOpeningFadesInOverItsBackgroundWithItsMusic) {
    LoadOpening({"一行目", "二行目"});
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));

    const Vosh::sp<StoryWindow> story = windows.storyWindow;
    ASSERT_TRUE(story);
    EXPECT_NE(dynamic_cast<OpeningStoryWindow*>(story.Get()), nullptr);
    EXPECT_EQ(story->objects.size(), 2u);
    EXPECT_EQ(story->width, 800.0);
    EXPECT_EQ(story->height, 600.0);
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB004));

    // The background tint rises by 3 a frame from 0: frame 1 draws 0 and frame 84 draws 249, with
    // no line box yet.
    for (int frame = 1; frame < kFadeFrames; ++frame) {
        Frame();
        const std::vector<DrawCall> backgrounds = Backgrounds();
        ASSERT_EQ(backgrounds.size(), 1u) << "frame " << frame;
        EXPECT_EQ(backgrounds[0].x, 0);
        EXPECT_EQ(backgrounds[0].y, 0);
        EXPECT_FALSE(backgrounds[0].transparent);
        EXPECT_EQ(backgrounds[0].tint.red, 3 * (frame - 1)) << "frame " << frame;
        EXPECT_TRUE(LineBoxes().empty()) << "only the background while fading, frame " << frame;
    }
    // The 85th frame draws tint 252, ends the fade and shows the first line's box at (120, 420).
    Frame();
    EXPECT_EQ(Backgrounds().at(0).tint.red, 252);
    const std::vector<DrawCall> boxes = LineBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the first line shows in the 85th frame";
    EXPECT_EQ(boxes[0].x, 120);
    EXPECT_EQ(boxes[0].y, 420);
    EXPECT_FALSE(story->animating);
}

TEST_F(StorySceneTest, TheLinesAreReadOneByOneAndTheLastLeadsToTheMainSceneAfterTheFadeOut) {
    LoadOpening({"一行目", "二行目"});
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    Frames(kFadeFrames);
    const Vosh::sp<StoryWindow> story = windows.storyWindow;
    ASSERT_NE(StoryLine(), nullptr);
    EXPECT_EQ(StoryLine()->fullText, "一行目");

    // The first click lands while the first line is still being typed, so it speeds the line up;
    // frames then run until it is typed out.
    Click(400, 300);
    EXPECT_TRUE(StoryLine()->skipping) << "a click on a line being typed speeds it up";
    while (!StoryLine()->IsFinished()) {
        Frame();
    }
    Click(400, 300);
    ASSERT_EQ(story->objects.size(), 1u);
    EXPECT_EQ(StoryLine()->fullText, "二行目");
    EXPECT_EQ(LineBoxes().size(), 1u) << "the next line is drawn in the frame of the click";
    EXPECT_EQ(StoryLine()->tick, 1) << "drawn once, in that frame";

    // Reads the last line, which empties the window and starts the fade-out with the counter at
    // 85.
    ReadStoryLine();
    EXPECT_TRUE(story->objects.empty());
    EXPECT_TRUE(story->closing) << "the last click starts the fade-out in the same frame's draw";
    EXPECT_TRUE(story->animating);
    EXPECT_FALSE(story->fadeIn);
    EXPECT_EQ(story->fadeCounter, kFadeFrames);
    EXPECT_TRUE(LineBoxes().empty());

    // The fade-out tint falls by 3 a frame from 255: frame 1 draws 255 and frame 84 draws 6, while
    // the story window stays and no main window exists.
    for (int frame = 1; frame < kFadeFrames; ++frame) {
        Frame();
        ASSERT_EQ(windows.storyWindow.Get(), story.Get()) << "frame " << frame;
        EXPECT_FALSE(windows.mainWindow);
        EXPECT_EQ(Backgrounds().at(0).tint.red, 255 - 3 * (frame - 1));
    }
    // Frame 85 draws tint 3 and swaps the story window for the main scene's windows, its B001
    // music and one queued effect.
    Frame();
    EXPECT_EQ(Backgrounds().at(0).tint.red, 3) << "the last fade frame still drew the story";
    EXPECT_FALSE(windows.storyWindow) << "the main scene started in the frame the fade ended";
    ASSERT_TRUE(windows.mainWindow);
    EXPECT_NE(dynamic_cast<MainScene*>(scenes.currentScene.Get()), nullptr);
    EXPECT_EQ(scenes.currentScene.Get(), scenes.nextScene.Get());
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB001));
    EXPECT_EQ(effects.Queued().size(), 1u) << "only the icon bar waits for the next frame";
}

// A story table without lines: the window fades in, at once fades out, and ends in the frame
// in which that fade-out ends.
TEST_F(StorySceneTest, AnEmptyStoryEndsTwoFadesAfterItsStart) {
    LoadOpening({});
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    // Frames 1 to 169 cover the 85-frame fade-in and 84 frames of the fade-out; the 170th frame
    // ends it.
    Frames(2 * kFadeFrames - 1);
    EXPECT_TRUE(windows.storyWindow);
    EXPECT_FALSE(windows.mainWindow);
    Frame();
    EXPECT_FALSE(windows.storyWindow);
    EXPECT_TRUE(windows.mainWindow);
}

TEST_F(StorySceneTest, TheEndingShowsItsStoryThenReportsTheClosingWordsInTheFrameItsFadeEnds) {
    StoryFiles files;
    files.events = {EventRecord(kCaseSolved)};
    files.ending = {StoryEvent(1, {"終わり"})};
    LoadStory(files);
    // Set so that the main scene opens without its start conversation, as in a resumed game.
    player.startConversationFlag = true;
    scenes.ChangeScene(Vosh::sp<Scene>(new MainScene()));
    Frame();
    // Made after one main-scene frame; after the next frame the ending scene is current.
    new RemoveMainWindowEffect();
    Frame();

    EXPECT_NE(dynamic_cast<EndingScene*>(scenes.currentScene.Get()), nullptr);
    EXPECT_FALSE(windows.mainWindow) << "the ending's start cleared the windows";
    const Vosh::sp<StoryWindow> story = windows.storyWindow;
    ASSERT_TRUE(story);
    EXPECT_NE(dynamic_cast<EndingStoryWindow*>(story.Get()), nullptr);
    EXPECT_EQ(story->backgroundImage, GraphMng::GetInstance().storyBackground);
    EXPECT_TRUE(story->animating);
    EXPECT_TRUE(story->fadeIn);
    EXPECT_EQ(story->objects.size(), 1u);
    EXPECT_EQ(CurrentTrack(), Track(SoundMng::kBgmB005));

    Frames(kFadeFrames);
    ASSERT_NE(StoryLine(), nullptr);
    EXPECT_EQ(StoryLine()->fullText, "終わり");
    ReadStoryLine();
    // Frames 1 to 84 of the ending's fade-out leave no error pending; frame 85 does.
    for (int frame = 1; frame < kFadeFrames; ++frame) {
        Frame();
        ASSERT_EQ(TakeError(), "") << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(TakeError(), kClosingWords);
    EXPECT_EQ(windows.storyWindow.Get(), story.Get()) << "the ending starts no scene";
}

// Clicks on a fading story window go to the window below it, never to its line.
TEST_F(StorySceneTest, ClicksDuringTheFadesReachTheWindowBelow) {
    LoadOpening({"一行目"});
    scenes.ChangeScene(Vosh::sp<Scene>(new OpeningScene()));
    CallLog log;
    // A full-screen window inserted first in the draw order, so it lies under the story window and
    // logs any click that reaches it.
    Vosh::sp<Window> below(new RecordingWindow(log, "below", 0, 0, 800, 600));
    windows.drawOrder.insert(windows.drawOrder.begin(), below);

    Click(400, 300);
    EXPECT_EQ(log, CallLog{"below left"});
    // The click took two frames, so 83 more make 85 since the scene change and end the fade-in.
    Frames(kFadeFrames - 2);
    ASSERT_FALSE(windows.storyWindow->animating);
    Click(400, 300);
    EXPECT_EQ(log, CallLog{"below left"}) << "the story window takes clicks once faded in";
    ASSERT_NE(StoryLine(), nullptr);
    EXPECT_TRUE(StoryLine()->skipping);

    while (!StoryLine()->IsFinished()) {
        Frame();
    }
    // Dropping the only line starts the fade-out, so the click after it reaches the window below
    // again.
    Click(400, 300);
    ASSERT_TRUE(windows.storyWindow->animating) << "fading out";
    Click(400, 300);
    EXPECT_EQ(log, (CallLog{"below left", "below left"}));
}

}  // namespace

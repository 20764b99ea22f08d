/*
 * Holds the helpers shared by every scene: a music change by sound table entry, and a story window
 * setup that fades the window in.
 */
#include "screens/scenes/scene.h"

#include "engine/bgm_controller.h"
#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "screens/windows/fade.h"
#include "screens/windows/story_window.h"
#include "screens/windows/window_list.h"

Scene::~Scene() = default;

void Scene::ChangeMusic(int soundEntry) {
    BGMController::GetInstance().GetImpl().ChangeBGM(SoundMng::GetInstance().GetHandle(soundEntry));
}

void Scene::ShowStoryWindow(int soundEntry) {
    // The story window must already exist, as EndingScene::Start creates it first. The handle is
    // used unchecked.
    const Vosh::sp<StoryWindow> story = WindowList::GetStoryWindow();
    story->backgroundImage = GraphMng::GetInstance().storyBackground;
    StartFadeIn(*story);
    ChangeMusic(soundEntry);
}

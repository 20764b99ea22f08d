/*
 * Gives scenes two helpers. One switches the background music to a sound table entry's handle; the
 * other dresses the story window and fades it in.
 */
#include "screens/scene.h"

#include "engine/bgm_controller.h"
#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "screens/fade.h"
#include "screens/story_window.h"
#include "screens/window_list.h"

Scene::~Scene() = default;

void Scene::ChangeMusic(int soundEntry) {
    BGMController::GetInstance().GetImpl().ChangeBGM(SoundMng::GetInstance().GetHandle(soundEntry));
}

void Scene::ShowStoryWindow(int soundEntry) {
    // The story window must already exist in the window list, because the handle is dereferenced
    // without a check.
    const Vosh::sp<StoryWindow> story = WindowList::GetStoryWindow();
    story->backgroundImage = GraphMng::GetInstance().storyBackground;
    StartFadeIn(*story);
    ChangeMusic(soundEntry);
}

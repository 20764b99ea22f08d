/*
 * Makes a new main scene the next scene, which the frame's scene switch then starts.
 */
#include "screens/remove_opening_story_window_effect.h"

#include "screens/main_scene.h"
#include "screens/scene_mng.h"

void RemoveOpeningStoryWindowEffect::Execute() {
    sceneMng->nextScene = Vosh::sp<Scene>(new MainScene());
}

/*
 * Makes a new ending scene the next scene, which the frame's scene switch then starts.
 */
#include "screens/remove_main_window_effect.h"

#include "screens/ending_scene.h"
#include "screens/scene_mng.h"

void RemoveMainWindowEffect::Execute() {
    sceneMng->nextScene = Vosh::sp<Scene>(new EndingScene());
}

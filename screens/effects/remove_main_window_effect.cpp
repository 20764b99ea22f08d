/*
 * Sets the ending story as the next scene; the main window itself is not touched here.
 */
#include "screens/effects/remove_main_window_effect.h"

#include "screens/scenes/ending_scene.h"
#include "screens/scenes/scene_mng.h"

void RemoveMainWindowEffect::Execute() {
    sceneMng->nextScene = Vosh::sp<Scene>(new EndingScene());
}

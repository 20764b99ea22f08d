/*
 * Sets the investigation scene as the next scene; nothing else changes here.
 */
#include "screens/effects/remove_opening_story_window_effect.h"

#include "screens/scenes/main_scene.h"
#include "screens/scenes/scene_mng.h"

void RemoveOpeningStoryWindowEffect::Execute() {
    sceneMng->nextScene = Vosh::sp<Scene>(new MainScene());
}

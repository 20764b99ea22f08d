/*
 * Resets the player, the occurred events and the new-source marks, sets the opening story as the
 * next scene and stops the music.
 */
#include "screens/effects/new_game_effect.h"

#include "engine/sound_mng.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source_list.h"
#include "screens/scenes/opening_scene.h"
#include "screens/scenes/scene_mng.h"

void NewGameEffect::Execute() {
    playerMng->Reset();
    eventList->ResetOccurred();
    sourceList->ClearNewMarks();
    sceneMng->nextScene = Vosh::sp<Scene>(new OpeningScene());
    SoundMng::GetInstance().StopBGM();
}

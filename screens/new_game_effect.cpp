/*
 * Resets the player, the occurred events and the new-source marks, then stops the background
 * music.
 */
#include "screens/new_game_effect.h"

#include "engine/sound_mng.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/source_list.h"

void NewGameEffect::Execute() {
    playerMng->Reset();
    eventList->ResetOccurred();
    sourceList->ClearNewMarks();
    SoundMng::GetInstance().StopBGM();
}

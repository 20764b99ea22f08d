/*
 * Stores the sound id when queued and plays it through SoundMng when run.
 */
#include "screens/effects/play_se_effect.h"

#include "engine/sound_mng.h"

PlaySEEffect::PlaySEEffect(int soundId) : soundId_(soundId) {}

void PlaySEEffect::Execute() {
    SoundMng::GetInstance().Play(soundId_);
}

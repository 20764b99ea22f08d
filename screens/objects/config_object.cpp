/*
 * A click on the settings icon queues opening the settings window and then the confirm sound, in
 * that order.
 */
#include "screens/objects/config_object.h"

#include "engine/sound_mng.h"
#include "screens/effects/create_config_window_effect.h"
#include "screens/effects/play_se_effect.h"

void ConfigObject::OnLeftClick(double, double) {
    new CreateConfigWindowEffect();
    new PlaySEEffect(SoundMng::kConfirmSe);
}

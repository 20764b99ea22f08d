/*
 * Opens the help window with the confirm sound on every click; unlike save and load, it is never
 * refused.
 */
#include "screens/objects/help_object.h"

#include "engine/sound_mng.h"
#include "screens/effects/create_help_window_effect.h"
#include "screens/effects/play_se_effect.h"

void HelpObject::OnLeftClick(double, double) {
    new CreateHelpWindowEffect();
    new PlaySEEffect(SoundMng::kConfirmSe);
}

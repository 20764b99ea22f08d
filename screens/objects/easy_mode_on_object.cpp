/*
 * The ON choice of the combination hint is drawn yellow while the hint is on. A click hands the
 * change to a ChangeEasyModeEffect and plays the confirm sound, even when the hint is already on.
 */
#include "screens/objects/easy_mode_on_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/change_easy_mode_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/setting_choice.h"

void EasyModeOnObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, ConfigMng::GetInstance().combinationHint);
}

void EasyModeOnObject::OnLeftClick(double, double) {
    new ChangeEasyModeEffect(true);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

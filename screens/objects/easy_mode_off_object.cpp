/*
 * The OFF choice of the combination hint is drawn yellow while the hint is off. A click hands the
 * change to a ChangeEasyModeEffect and plays the confirm sound, even when the hint is already off.
 */
#include "screens/objects/easy_mode_off_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/change_easy_mode_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/setting_choice.h"

void EasyModeOffObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, !ConfigMng::GetInstance().combinationHint);
}

void EasyModeOffObject::OnLeftClick(double, double) {
    new ChangeEasyModeEffect(false);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

/*
 * The choice that turns the combination hint off: it is drawn as chosen while the hint is off, and
 * a click queues the change and the confirm sound.
 */
#include "screens/easy_mode_off_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/change_easy_mode_effect.h"
#include "screens/play_se_effect.h"
#include "screens/setting_choice.h"

void EasyModeOffObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, !ConfigMng::GetInstance().combinationHint);
}

void EasyModeOffObject::OnLeftClick(double, double) {
    new ChangeEasyModeEffect(false);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

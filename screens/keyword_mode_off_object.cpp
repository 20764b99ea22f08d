/*
 * The settings choice that turns keyword hints off. It draws as chosen while hints are off, and a
 * click queues the mode change followed by the confirm sound.
 */
#include "screens/keyword_mode_off_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/change_keyword_mode_effect.h"
#include "screens/play_se_effect.h"
#include "screens/setting_choice.h"

void KeywordModeOffObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, !ConfigMng::GetInstance().keywordHint);
}

void KeywordModeOffObject::OnLeftClick(double, double) {
    new ChangeKeywordModeEffect(false);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

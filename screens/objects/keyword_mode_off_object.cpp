/*
 * The OFF choice of the keyword hint is drawn yellow while the hint is off. A click hands the
 * change to a ChangeKeywordModeEffect and plays the confirm sound, even when the hint is already
 * off.
 */
#include "screens/objects/keyword_mode_off_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/change_keyword_mode_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/setting_choice.h"

void KeywordModeOffObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, !ConfigMng::GetInstance().keywordHint);
}

void KeywordModeOffObject::OnLeftClick(double, double) {
    new ChangeKeywordModeEffect(false);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

/*
 * The ON choice of the keyword hint is drawn yellow while the hint is on. A click hands the change
 * to a ChangeKeywordModeEffect and plays the confirm sound, even when the hint is already on.
 */
#include "screens/objects/keyword_mode_on_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/change_keyword_mode_effect.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/setting_choice.h"

void KeywordModeOnObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, ConfigMng::GetInstance().keywordHint);
}

void KeywordModeOnObject::OnLeftClick(double, double) {
    new ChangeKeywordModeEffect(true);
    new PlaySEEffect(SoundMng::kConfirmSe);
}

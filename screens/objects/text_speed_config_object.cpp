/*
 * A text-speed choice holding one speed, drawn yellow while the setting equals it. A click writes
 * the speed straight into the config with the confirm sound, with no effect in between.
 */
#include "screens/objects/text_speed_config_object.h"

#include "engine/config_mng.h"
#include "engine/sound_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/setting_choice.h"

TextSpeedConfigObject::TextSpeedConfigObject(int speed) : value(speed) {}

void TextSpeedConfigObject::Draw(double ox, double oy) {
    DrawSettingChoice(*this, ox, oy, ConfigMng::GetInstance().textSpeed == value);
}

void TextSpeedConfigObject::OnLeftClick(double, double) {
    ConfigMng::GetInstance().textSpeed = value;
    new PlaySEEffect(SoundMng::kConfirmSe);
}

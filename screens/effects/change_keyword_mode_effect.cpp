#include "screens/effects/change_keyword_mode_effect.h"

#include "engine/config_mng.h"

ChangeKeywordModeEffect::ChangeKeywordModeEffect(bool on) : on(on) {}

void ChangeKeywordModeEffect::Execute() {
    ConfigMng::GetInstance().keywordHint = on;
}

/*
 * Stores whether the keyword hint is wanted and sets it in ConfigMng when executed.
 */
#include "screens/effects/change_keyword_mode_effect.h"

#include "engine/config_mng.h"

ChangeKeywordModeEffect::ChangeKeywordModeEffect(bool hintOn) : on(hintOn) {}

void ChangeKeywordModeEffect::Execute() {
    ConfigMng::GetInstance().keywordHint = on;
}

/*
 * Stores whether the combination hint is wanted and sets it in ConfigMng when executed.
 */
#include "screens/effects/change_easy_mode_effect.h"

#include "engine/config_mng.h"

ChangeEasyModeEffect::ChangeEasyModeEffect(bool hintOn) : on(hintOn) {}

void ChangeEasyModeEffect::Execute() {
    ConfigMng::GetInstance().combinationHint = on;
}

/*
 * Every effect adds itself to the effect list as soon as it is constructed.
 */
#include "screens/effect.h"

#include "engine/vosh_sp.h"
#include "screens/effect_list.h"

Effect::Effect() {
    GeneralInformation::effectList->Add(Vosh::sp<Effect>(this));
}

Effect::~Effect() = default;

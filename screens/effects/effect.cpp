/*
 * Each effect queues itself on construction, so the creator's new is enough to schedule it.
 */
#include "screens/effects/effect.h"

#include "engine/vosh_sp.h"
#include "screens/effects/effect_list.h"

Effect::Effect() {
    GeneralInformation::effectList->Add(Vosh::sp<Effect>(this));
}

Effect::~Effect() = default;

#include "screens/effects/effect_list.h"

#include "screens/effects/effect.h"

EffectList::EffectList() = default;

EffectList::~EffectList() = default;

void EffectList::Add(const Vosh::sp<Effect>& effect) {
    queue_.push_back(effect);
}

void EffectList::Run() {
    // Execute may append and so move the storage: index afresh, hold no reference across a call.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Effect* effect = queue_[i].Get();
        effect->Execute();
    }
    // clear keeps the capacity for the next frame.
    queue_.clear();
}

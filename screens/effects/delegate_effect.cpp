/*
 * Keeps its own copies of a button's delegate pointers and invokes each one in list order when
 * run.
 */
#include "screens/effects/delegate_effect.h"

#include "engine/delegate.h"

DelegateEffect::DelegateEffect(const std::vector<Vosh::sp<DelegateBase>>& delegates)
    : delegates_(delegates) {}

DelegateEffect::~DelegateEffect() = default;

void DelegateEffect::Execute() {
    for (std::size_t index = 0; index < delegates_.size(); ++index) {
        delegates_[index]->Invoke();
    }
}

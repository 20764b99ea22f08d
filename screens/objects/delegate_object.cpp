#include "screens/objects/delegate_object.h"

#include "engine/delegate.h"
#include "screens/effects/delegate_effect.h"

DelegateObject::~DelegateObject() {
    delegates.clear();
}

// The effect takes its own copy of the list: the callbacks may close the window that holds this
// button before the last of them has run.
void DelegateObject::OnLeftClick(double, double) {
    new DelegateEffect(delegates);
}

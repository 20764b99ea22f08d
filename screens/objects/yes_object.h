// The YES button of a question.
#pragma once

#include "screens/objects/delegate_object.h"

// The YES button of a question.
class YesObject : public DelegateObject {};

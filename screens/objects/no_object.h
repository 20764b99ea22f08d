// The NO button of a question.
#pragma once

#include "screens/objects/delegate_object.h"

// The NO button of a question.
class NoObject : public DelegateObject {};

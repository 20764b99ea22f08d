#pragma once

#include "screens/delegate_object.h"

// The YES button of a question.
class YesObject : public DelegateObject {};

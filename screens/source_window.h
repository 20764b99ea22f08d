#pragma once

#include "screens/window.h"

// The owned sources of one category, from which two are chosen for a deduction.
class SourceWindow : public Window {};

#pragma once

#include "screens/window.h"

// The help page that explains the controls.
class HelpWindow : public Window {};

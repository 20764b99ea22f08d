#pragma once

#include "screens/window.h"

// The settings window.
class ConfigWindow : public Window {};

#pragma once

#include "screens/window.h"

// The icon bar: save, load, settings and help.
class SelectConfigWindow : public Window {};

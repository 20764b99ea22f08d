#pragma once

#include "screens/window.h"

// Base of the opening and the ending story windows.
class StoryWindow : public Window {};

#pragma once

#include "screens/window.h"

// A question with a YES and a NO button over the whole screen.
class CheckYesNoWindow : public Window {};

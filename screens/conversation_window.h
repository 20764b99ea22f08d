#pragma once

#include "screens/window.h"

// The conversation lines typed out one after another over the whole screen.
class ConversationWindow : public Window {};

// Starting a window's fade in or out.
#pragma once

#include "screens/windows/window.h"

// A fade is started by writing the counter and both flags together.
inline void StartFadeIn(Window& window) {
    window.fadeCounter = 0;
    window.animating = true;
    window.fadeIn = true;
}

inline void StartFadeOut(Window& window) {
    window.fadeCounter = Window::kFadeSteps;
    window.animating = true;
    window.fadeIn = false;
}

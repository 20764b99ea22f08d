// The dispatcher: hands the frame's mouse event to the topmost window under the cursor.
#pragma once

#include "engine/vosh_sp.h"

class Object;
class Window;
class WindowList;

// Hands the frame's mouse event to the topmost window under the cursor that is not fading.
class InputMng {
  public:
    static InputMng& GetInstance();

    InputMng() = default;
    virtual ~InputMng();

    void Dispatch();
    Vosh::sp<Object> GetHoveredObject();

    Vosh::sp<Object> hoveredObject;
    Vosh::sp<Window> targetWindow;
    WindowList* windowList = nullptr;
    bool dragging = false;

  private:
    // Walks the draw order from the top; true when a window that is not fading takes the event.
    bool FindTargetWindow();
};

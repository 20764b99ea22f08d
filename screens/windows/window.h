// Base of every window: a mouse rectangle, a background and its objects.
#pragma once

#include <vector>

#include "engine/instance_count.h"
#include "engine/vosh_sp.h"

class Object;

// Base of every window: a rectangle that catches the mouse, a background, objects drawn at
// the window's origin, and a fade.
class Window {
  public:
    // A fade runs over this many frames, from dark to whole or back.
    static constexpr int kFadeSteps = 85;

    Window();
    virtual ~Window();

    virtual bool IsMouseOver();
    virtual Vosh::sp<Object> PickObject();
    virtual void Draw();
    virtual void OnWheelUp();
    virtual void OnWheelDown();
    virtual void OnLeftClick();
    virtual void OnRightClick();
    virtual void StepFade();
    virtual void OnDragStart();
    virtual void OnDrag();
    virtual void OnDragEnd();

    int backgroundImage = -1;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::vector<Vosh::sp<Object>> objects;
    int scrollOffset = 0;
    int fadeCounter = kFadeSteps;
    bool animating = false;
    bool fadeIn = false;

  protected:
    // Draws the objects at the window's origin, the one under the cursor as hovered.
    void DrawObjects();

  private:
    [[no_unique_address, maybe_unused]] InstanceCount<Window> instanceCount_;
};

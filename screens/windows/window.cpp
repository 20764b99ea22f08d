/*
 * Provides the default behaviour of every window. Mouse events go to the object that InputMng
 * reports as hovered. Drawing puts the background at the window's origin and then draws the
 * objects. StepFade moves fadeCounter one step per frame toward 0 or kFadeSteps and tints the
 * drawing as it goes. WindowList calls StepFade before Draw for each animating window. While
 * animating is set, the base Draw and OnLeftClick skip the objects.
 */
#include "screens/windows/window.h"

#include <algorithm>

#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "kit/kit.h"
#include "screens/objects/object.h"
#include "screens/position.h"

namespace {

constexpr int kTintPerStep = 3;

}  // namespace

Window::Window() = default;

Window::~Window() = default;

bool Window::IsMouseOver() {
    return IsPointInRectangle(x, y, width, height, mouseX, mouseY);
}

// Returns the first pickable object under the cursor, in list order, or an empty pointer when
// there is none.
Vosh::sp<Object> Window::PickObject() {
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const Vosh::sp<Object>& object = objects[index];
        if (object->pickable && object->HitTest(x, y)) {
            return object;
        }
    }
    return Vosh::sp<Object>();
}

void Window::Draw() {
    if (backgroundImage >= 0) {
        DrawImageAt(static_cast<int>(x), static_cast<int>(y), backgroundImage, 0);
    }
    if (animating) {
        return;
    }
    DrawObjects();
}

void Window::DrawObjects() {
    // The hovered object is matched by identity, so only the object that InputMng holds is drawn
    // as hovered.
    const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject();
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const Vosh::sp<Object> object = objects[index];
        if (object.Get() == hovered.Get()) {
            object->DrawHovered(x, y);
        } else {
            object->Draw(x, y);
        }
    }
}

void Window::OnWheelUp() {
    // The offset never goes below 0. The base OnWheelDown has no upper limit, so derived windows
    // that need one override it.
    scrollOffset = std::max(scrollOffset - 1, 0);
}

void Window::OnWheelDown() {
    ++scrollOffset;
}

void Window::OnLeftClick() {
    if (animating) {
        return;
    }
    if (const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject()) {
        hovered->OnLeftClick(x, y);
    }
}

void Window::OnRightClick() {
    if (const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject()) {
        hovered->OnRightClick(x, y);
    }
}

void Window::StepFade() {
    // The tint is taken before the step. A fade-in from 0 gives tints 0, 3, 6 and so on up to 252,
    // and animating ends on the frame the counter reaches 85. A fade-out from 85 gives 255 down to
    // 3 and ends when the counter reaches 0.
    const int tint = kTintPerStep * fadeCounter;
    ApplyDrawTint(tint, tint, tint);
    if (fadeIn) {
        ++fadeCounter;
        if (fadeCounter >= kFadeSteps) {
            animating = false;
        }
    } else {
        --fadeCounter;
        if (fadeCounter <= 0) {
            animating = false;
        }
    }
}

void Window::OnDragStart() {
    if (const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject()) {
        hovered->OnDragStart(x, y);
    }
}

void Window::OnDrag() {
    if (const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject()) {
        hovered->OnDrag(x, y);
    }
}

void Window::OnDragEnd() {
    if (const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject()) {
        hovered->OnDragEnd(x, y);
    }
}

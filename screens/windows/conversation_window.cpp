/*
 * Shows conversation lines one at a time. Only the first object is drawn, and a left click either
 * erases it, once it has finished, or passes the click on to it. When no objects remain, the next
 * draw queues the window's removal.
 */
#include "screens/windows/conversation_window.h"

#include "engine/screen_size.h"
#include "screens/effects/remove_conversation_window_effect.h"
#include "screens/objects/object.h"
#include "screens/windows/window_list.h"

ConversationWindow::ConversationWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;
}

void ConversationWindow::Draw() {
    if (objects.empty()) {
        new RemoveConversationWindowEffect();
        return;
    }
    // A fading window shows nothing, so its first line neither types nor sounds meanwhile.
    if (!animating) {
        objects.front()->Draw(x, y);
    }
}

void ConversationWindow::OnLeftClick() {
    // No click is taken during a fade, which matches Draw showing nothing then.
    if (animating || objects.empty()) {
        return;
    }
    const Vosh::sp<Object> first = objects.front();
    if (first->IsFinished()) {
        EraseEqualObjects(first, objects);
        return;
    }
    first->OnLeftClick(x, y);
}

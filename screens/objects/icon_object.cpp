/*
 * Base behaviour of the icon bar: a hovered icon is drawn 2 pixels larger on each side and puts
 * its text in the pop-up tooltip. IsSaveOrLoadRefused is the check shared by the save and load
 * icons.
 */
#include "screens/objects/icon_object.h"

#include "kit/kit.h"
#include "screens/position.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/pop_up_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"
#include "text/via_string.h"

namespace {

// How many pixels the hovered icon grows on every side.
constexpr int kGrowth = 2;

}  // namespace

IconObject::IconObject() {
    // An empty tooltip text exists from the start, so DrawHovered can read it before one is set.
    text.Reset(new ViaString());
}

void IconObject::DrawHovered(double ox, double oy) {
    const int left = static_cast<int>(ox) + static_cast<int>(position->x);
    const int top = static_cast<int>(oy) + static_cast<int>(position->y);
    // Position (100, 50), size 32 by 32 and zero offset stretch the image from (98, 48) to (134,
    // 84), 36 pixels square.
    DrawImageStretched(left - kGrowth, top - kGrowth, left + kGrowth + static_cast<int>(size->x),
                       top + kGrowth + static_cast<int>(size->y), *image, 1);
    PopUpWindow::AddLine(text->font, text->hoverColor, text->text);
}

bool IsSaveOrLoadRefused() {
    return WindowList::GetConversationWindow() || WindowList::GetSourceWindow();
}

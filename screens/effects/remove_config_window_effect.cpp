/*
 * Removes the settings window from the window list, then clears the stored pointer so it reads as
 * closed.
 */
#include "screens/effects/remove_config_window_effect.h"

#include "screens/windows/config_window.h"
#include "screens/windows/window_list.h"

void RemoveConfigWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.configWindow);
    list.configWindow.Reset(nullptr);
}

/*
 * Closes the settings window by removing it from the window list and then emptying the list's
 * handle to it.
 */
#include "screens/remove_config_window_effect.h"

#include "screens/config_window.h"
#include "screens/window_list.h"

void RemoveConfigWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.configWindow);
    list.configWindow.Reset(nullptr);
}

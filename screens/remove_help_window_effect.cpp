/*
 * Closes the help window by removing it from the window list and emptying the list's handle to it.
 */
#include "screens/remove_help_window_effect.h"

#include "screens/help_window.h"
#include "screens/window_list.h"

void RemoveHelpWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.helpWindow);
    list.helpWindow.Reset(nullptr);
}

/*
 * Removes the help window from the list and clears the list's pointer so it reads as closed.
 */
#include "screens/effects/remove_help_window_effect.h"

#include "screens/windows/help_window.h"
#include "screens/windows/window_list.h"

void RemoveHelpWindowEffect::Execute() {
    WindowList& list = *windowList;
    list.RemoveWindow(list.helpWindow);
    list.helpWindow.Reset(nullptr);
}

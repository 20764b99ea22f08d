/*
 * Opens the help window through WindowList when the effect pass runs this command.
 */
#include "screens/effects/create_help_window_effect.h"

#include "screens/windows/window_list.h"

void CreateHelpWindowEffect::Execute() {
    WindowList::CreateHelpWindow();
}

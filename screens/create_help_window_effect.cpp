/*
 * An effect that opens the help window when it is executed.
 */
#include "screens/create_help_window_effect.h"

#include "screens/window_list.h"

void CreateHelpWindowEffect::Execute() {
    WindowList::CreateHelpWindow();
}

/*
 * An effect that opens the settings window when it is executed.
 */
#include "screens/create_config_window_effect.h"

#include "screens/window_list.h"

void CreateConfigWindowEffect::Execute() {
    WindowList::CreateConfigWindow();
}

/*
 * Defers opening the settings window to the effect pass through WindowList.
 */
#include "screens/effects/create_config_window_effect.h"

#include "screens/windows/window_list.h"

void CreateConfigWindowEffect::Execute() {
    WindowList::CreateConfigWindow();
}

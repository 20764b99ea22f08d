/*
 * An effect whose execution asks WindowList to create the select config window.
 */
#include "screens/create_select_config_window_effect.h"

#include "screens/window_list.h"

void CreateSelectConfigWindowEffect::Execute() {
    WindowList::CreateSelectConfigWindow();
}

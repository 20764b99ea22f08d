/*
 * Opens the icon bar through WindowList when the effect pass runs this command.
 */
#include "screens/effects/create_select_config_window_effect.h"

#include "screens/windows/window_list.h"

void CreateSelectConfigWindowEffect::Execute() {
    WindowList::CreateSelectConfigWindow();
}

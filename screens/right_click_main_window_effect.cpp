/*
 * When the main window gets a right click, this queues the source window's removal only while a
 * source window is open. Otherwise it does nothing.
 */
#include "screens/right_click_main_window_effect.h"

#include "screens/remove_source_window_effect.h"
#include "screens/source_window.h"
#include "screens/window_list.h"

void RightClickMainWindowEffect::Execute() {
    if (WindowList::GetSourceWindow()) {
        new RemoveSourceWindowEffect();
    }
}

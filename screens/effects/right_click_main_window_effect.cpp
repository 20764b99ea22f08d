/*
 * Queues a source-window close only when one is open, so a right click with nothing open plays no
 * sound.
 */
#include "screens/effects/right_click_main_window_effect.h"

#include "screens/effects/remove_source_window_effect.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

void RightClickMainWindowEffect::Execute() {
    if (WindowList::GetSourceWindow()) {
        new RemoveSourceWindowEffect();
    }
}

/*
 * Passes a downward wheel turn to the source window when one is open; otherwise it does nothing.
 */
#include "screens/effects/main_window_wheel_down_effect.h"

#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

void MainWindowWheelDownEffect::Execute() {
    if (const Vosh::sp<SourceWindow> sourceWindow = WindowList::GetSourceWindow()) {
        sourceWindow->OnWheelDown();
    }
}

/*
 * Forwards a downward wheel turn to the open source window; with none open it does nothing.
 */
#include "screens/main_window_wheel_down_effect.h"

#include "screens/source_window.h"
#include "screens/window_list.h"

void MainWindowWheelDownEffect::Execute() {
    if (const Vosh::sp<SourceWindow> sourceWindow = WindowList::GetSourceWindow()) {
        sourceWindow->OnWheelDown();
    }
}

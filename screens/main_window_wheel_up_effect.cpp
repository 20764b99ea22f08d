/*
 * Forwards an upward wheel turn to the open source window; with none open it does nothing.
 */
#include "screens/main_window_wheel_up_effect.h"

#include "screens/source_window.h"
#include "screens/window_list.h"

void MainWindowWheelUpEffect::Execute() {
    if (const Vosh::sp<SourceWindow> sourceWindow = WindowList::GetSourceWindow()) {
        sourceWindow->OnWheelUp();
    }
}

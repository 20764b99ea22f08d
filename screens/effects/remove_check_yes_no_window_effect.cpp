/*
 * Closes the yes/no question and, when a source window is open, cancels its last selection so
 * another source can be chosen.
 */
#include "screens/effects/remove_check_yes_no_window_effect.h"

#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

void RemoveCheckYesNoWindowEffect::Execute() {
    windowList->RemoveCheckYesNoWindow();
    if (const Vosh::sp<SourceWindow> sourceWindow = WindowList::GetSourceWindow()) {
        sourceWindow->CancelSelection();
    }
}

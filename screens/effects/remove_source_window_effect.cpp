/*
 * Closes the source window, unmarks the categories when the main window exists and queues the
 * refusal sound, which plays later in the same effect pass.
 */
#include "screens/effects/remove_source_window_effect.h"

#include "engine/sound_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

void RemoveSourceWindowEffect::Execute() {
    windowList->RemoveSourceWindow();
    if (const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow()) {
        mainWindow->DeselectCategories();
    }
    new PlaySEEffect(SoundMng::kRefuseSe);
}

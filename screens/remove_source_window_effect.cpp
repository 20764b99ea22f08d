/*
 * Closes the source window, unmarks the main window's categories when a main window exists, and
 * queues the refusal sound.
 */
#include "screens/remove_source_window_effect.h"

#include "engine/sound_mng.h"
#include "screens/main_window.h"
#include "screens/play_se_effect.h"
#include "screens/source_window.h"
#include "screens/window_list.h"

void RemoveSourceWindowEffect::Execute() {
    windowList->RemoveSourceWindow();
    if (const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow()) {
        mainWindow->DeselectCategories();
    }
    new PlaySEEffect(SoundMng::kRefuseSe);
}

/*
 * Handles a category click in the effect pass. When the player owns no source in the category, it
 * queues the refusal sound and stops. Otherwise it opens that category's source window, unmarks
 * the categories, marks the clicked entry and queues the confirm sound.
 */
#include "screens/effects/create_source_window_effect.h"

#include <utility>

#include "engine/sound_mng.h"
#include "model/player_mng.h"
#include "screens/effects/play_se_effect.h"
#include "screens/objects/category_object.h"
#include "screens/windows/main_window.h"
#include "screens/windows/window_list.h"

CreateSourceWindowEffect::CreateSourceWindowEffect(std::string category, CategoryObject* entry)
    : category_(std::move(category)), entry_(entry) {}

CreateSourceWindowEffect::~CreateSourceWindowEffect() = default;

void CreateSourceWindowEffect::Execute() {
    if (!playerMng->HasSourcesIn(category_)) {
        // The sound is itself an effect, appended to the queue and run later in this same pass.
        new PlaySEEffect(SoundMng::kRefuseSe);
        return;
    }
    WindowList::CreateSourceWindow(category_);
    if (const Vosh::sp<MainWindow> mainWindow = WindowList::GetMainWindow()) {
        mainWindow->DeselectCategories();
    }
    if (entry_ != nullptr) {
        entry_->SetSelected(true);
    }
    new PlaySEEffect(SoundMng::kConfirmSe);
}

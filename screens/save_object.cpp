/*
 * A left click on the save icon queues the refusal sound when saving or loading is refused.
 * Otherwise it queues the save file dialogue.
 */
#include "screens/save_object.h"

#include "engine/sound_mng.h"
#include "screens/open_save_file_dialogue.h"
#include "screens/play_se_effect.h"

void SaveObject::OnLeftClick(double, double) {
    if (IsSaveOrLoadRefused()) {
        new PlaySEEffect(SoundMng::kRefuseSe);
        return;
    }
    new OpenSaveFileDialogue();
}

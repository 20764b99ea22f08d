/*
 * The save icon plays the refuse sound while IsSaveOrLoadRefused holds; otherwise it opens the
 * save dialog with no sound of its own.
 */
#include "screens/objects/save_object.h"

#include "engine/sound_mng.h"
#include "screens/effects/open_save_file_dialogue.h"
#include "screens/effects/play_se_effect.h"

void SaveObject::OnLeftClick(double, double) {
    if (IsSaveOrLoadRefused()) {
        new PlaySEEffect(SoundMng::kRefuseSe);
        return;
    }
    new OpenSaveFileDialogue();
}

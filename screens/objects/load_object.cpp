/*
 * The load icon plays the refuse sound while IsSaveOrLoadRefused holds; otherwise it opens the
 * load dialog with no sound of its own.
 */
#include "screens/objects/load_object.h"

#include "engine/sound_mng.h"
#include "screens/effects/open_load_file_dialogue.h"
#include "screens/effects/play_se_effect.h"

void LoadObject::OnLeftClick(double, double) {
    if (IsSaveOrLoadRefused()) {
        new PlaySEEffect(SoundMng::kRefuseSe);
        return;
    }
    new OpenLoadFileDialogue();
}

/*
 * Runs the save manager's file dialog and load inside the effect pass.
 */
#include "screens/effects/open_load_file_dialogue.h"

#include "model/save_mng.h"

void OpenLoadFileDialogue::Execute() {
    SaveMng::GetInstance().LoadWithDialog();
}

/*
 * Runs the save manager's file dialog and save inside the effect pass.
 */
#include "screens/effects/open_save_file_dialogue.h"

#include "model/save_mng.h"

void OpenSaveFileDialogue::Execute() {
    SaveMng::GetInstance().SaveWithDialog();
}

/*
 * Holds the save and load dialog records and their path buffers as globals. Each Init call empties
 * its path and fills its record, and it must run before that dialog is shown because the record
 * points at the buffers.
 */
#include "engine/file_dialogs.h"

OPENFILENAMEA saveFileDialog;
char saveFilePath[kDialogBufferSize];
char saveFileTitle[kDialogBufferSize];

OPENFILENAMEA openFileDialog;
char loadFilePath[kDialogBufferSize];
char loadFileTitle[kDialogBufferSize];

namespace {

// The record size the dialogs were designed around; kept as the record's own value.
constexpr DWORD kRecordSize = 88;

void PrepareDialog(OPENFILENAMEA& dialog, char* path, char* title, DWORD flags) {
    path[0] = '\0';
    dialog = OPENFILENAMEA{};
    dialog.lStructSize = kRecordSize;
    // Description and pattern pairs end with an extra zero; the literal's own terminator supplies
    // the second.
    dialog.lpstrFilter = "*.sav\0*.sav\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = kDialogBufferSize;
    dialog.lpstrFileTitle = title;
    dialog.nMaxFileTitle = kDialogBufferSize;
    dialog.lpstrInitialDir = "data\\save";
    dialog.lpstrTitle = "ファイルを開く";
    dialog.Flags = flags;
    dialog.lpstrDefExt = "sav";
}

}  // namespace

void InitSaveFileDialog() {
    PrepareDialog(saveFileDialog, saveFilePath, saveFileTitle,
                  OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR);
}

bool ShowSaveFileDialog() {
    // A zero result means cancelled or failed, and the path is emptied so it never holds a stale
    // name.
    if (GetSaveFileNameA(&saveFileDialog) == 0) {
        saveFilePath[0] = '\0';
        return false;
    }
    return true;
}

void InitOpenFileDialog() {
    PrepareDialog(openFileDialog, loadFilePath, loadFileTitle, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
}

void ClearFileDialogPaths() {
    saveFilePath[0] = '\0';
    loadFilePath[0] = '\0';
}

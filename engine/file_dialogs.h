// The save and load file dialogs and the paths they return.
#pragma once

#include <cstddef>

#include "kit/win32.h"

inline constexpr std::size_t kDialogBufferSize = 256;

// The save dialog: its record, the full path it returns (empty before the first dialog and
// after a cancelled one) and the file name part it fills.
extern OPENFILENAMEA saveFileDialog;
extern char saveFilePath[kDialogBufferSize];
extern char saveFileTitle[kDialogBufferSize];

// The load dialog, likewise; SaveMng runs it with GetOpenFileNameA.
extern OPENFILENAMEA openFileDialog;
extern char loadFilePath[kDialogBufferSize];
extern char loadFileTitle[kDialogBufferSize];

// Empties the save path and prepares the save dialog: "*.sav" files in "data\save", asking
// before replacing a file, ".sav" added to a name without an extension.
void InitSaveFileDialog();
// Runs the save dialog; true when a file was chosen, whose path is then in saveFilePath.
bool ShowSaveFileDialog();
// Empties the load path and prepares the load dialog: an existing "*.sav" file in "data\save".
void InitOpenFileDialog();
// Empties both paths (at start-up).
void ClearFileDialogPaths();

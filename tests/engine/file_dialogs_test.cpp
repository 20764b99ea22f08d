/*
 * Tests the save and load file dialogs against the fake kit. The Init functions fill the global
 * OPENFILENAMEA structures, and ShowSaveFileDialog or GetOpenFileNameA then hands a request to the
 * fake. The fake's queued answer is written back into the global path and title buffers.
 */
#include "engine/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fake_kit.h"

namespace {

using FileDialogsTest = FakeKitTest;

// Checks the fields both dialogs share. The filter must be one description and pattern pair closed
// by an extra NUL, which is how OPENFILENAMEA filter lists end.
void ExpectCommonSettings(const OPENFILENAMEA& dialog, const char* path, const char* title) {
    EXPECT_EQ(dialog.lStructSize, 88u);
    EXPECT_EQ(dialog.hwndOwner, nullptr);
    EXPECT_EQ(dialog.hInstance, nullptr);
    EXPECT_EQ(std::string(dialog.lpstrFilter, 12), std::string("*.sav\0*.sav\0", 12));
    EXPECT_EQ(dialog.lpstrFilter[12], '\0');
    EXPECT_EQ(dialog.lpstrCustomFilter, nullptr);
    EXPECT_EQ(dialog.lpstrFile, path);
    EXPECT_EQ(dialog.nMaxFile, 256u);
    EXPECT_EQ(dialog.lpstrFileTitle, title);
    EXPECT_EQ(dialog.nMaxFileTitle, 256u);
    EXPECT_STREQ(dialog.lpstrInitialDir, "data\\save");
    EXPECT_STREQ(dialog.lpstrTitle, "ファイルを開く");
    EXPECT_STREQ(dialog.lpstrDefExt, "sav");
}

TEST_F(FileDialogsTest, SaveDialogAsksInTheSaveFolderAndReturnsThePath) {
    InitSaveFileDialog();
    ExpectCommonSettings(saveFileDialog, saveFilePath, saveFileTitle);
    EXPECT_EQ(saveFileDialog.Flags, 0x000Au);

    // The working directory is captured here so the test can show the dialog leaves it where it
    // was.
    const auto before = std::filesystem::current_path();
    const std::string chosen = (tempDir() / "data/save/mine").string();
    // The answer has no extension, and the checks below expect ".sav" added to the path and the
    // title cut down to the file name "mine.sav".
    fake().QueueFileDialogAnswer(chosen);
    EXPECT_TRUE(ShowSaveFileDialog());
    EXPECT_EQ(std::string(saveFilePath), chosen + ".sav");
    EXPECT_EQ(std::string(saveFileTitle), "mine.sav");
    EXPECT_EQ(std::filesystem::current_path(), before);

    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    const kit::FileDialogRequest& request = fake().fileDialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "ファイルを開く");
    EXPECT_EQ(request.initialFolder, "data/save");
    EXPECT_EQ(request.pattern, "*.sav");
    EXPECT_EQ(request.defaultExtension, "sav");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_FALSE(request.mustExist);
}

TEST_F(FileDialogsTest, CancellingTheSaveDialogEmptiesThePath) {
    InitSaveFileDialog();
    fake().QueueFileDialogAnswer(std::string("/somewhere/a.sav"));
    ASSERT_TRUE(ShowSaveFileDialog());
    // An empty optional makes the fake cancel. The accepted answer just before it filled the path,
    // so an empty path afterwards shows that cancelling clears it.
    fake().QueueFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(ShowSaveFileDialog());
    EXPECT_STREQ(saveFilePath, "");
}

TEST_F(FileDialogsTest, LoadDialogAcceptsOnlyAnExistingFile) {
    // A leftover path is planted so InitOpenFileDialog can be seen to clear it.
    loadFilePath[0] = 'x';
    loadFilePath[1] = '\0';
    InitOpenFileDialog();
    EXPECT_STREQ(loadFilePath, "") << "preparing empties the path";
    ExpectCommonSettings(openFileDialog, loadFilePath, loadFileTitle);
    EXPECT_EQ(openFileDialog.Flags, 0x1008u);

    fake().QueueFileDialogAnswer(std::string("/somewhere/b.sav"));
    // The load dialog is opened through GetOpenFileNameA directly, and a nonzero result means a
    // file was chosen.
    EXPECT_NE(GetOpenFileNameA(&openFileDialog), 0);
    EXPECT_STREQ(loadFilePath, "/somewhere/b.sav");
    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    EXPECT_FALSE(fake().fileDialogs()[0].save);
    EXPECT_TRUE(fake().fileDialogs()[0].mustExist);
    EXPECT_FALSE(fake().fileDialogs()[0].confirmOverwrite);
}

TEST_F(FileDialogsTest, StartUpEmptiesBothPaths) {
    saveFilePath[0] = 'x';
    loadFilePath[0] = 'y';
    ClearFileDialogPaths();
    EXPECT_STREQ(saveFilePath, "");
    EXPECT_STREQ(loadFilePath, "");
}

}  // namespace

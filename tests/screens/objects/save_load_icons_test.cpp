/*
 * Clicks the main window's save and load icons and checks the files written and the game state
 * restored. The constructor registers a starting source with id 7 and events 100 and 200, resets
 * the player, then opens the main window and the select-config window. Each click consumes one
 * answer queued on the fake file dialog, and std::nullopt cancels that dialog. Paths are built
 * under the fixture's temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "model/event.h"
#include "model/source.h"
#include "screens/windows/main_window.h"
#include "screens/windows/select_config_window.h"
#include "tests/screens/screen_fixture.h"

namespace {

// The save and load icons of the main scene, through the file dialogs to the files and back.
class SaveLoadIconsTest : public ScreenTest {
  protected:
    // These are the icon x positions in window coordinates; every click uses y 20.
    static constexpr int kSaveIconX = 705;
    static constexpr int kLoadIconX = 730;

    SaveLoadIconsTest() {
        Vosh::sp<Source> source(new Source());
        source->id = 7;
        source->startFlag = true;
        sources.sources[7] = source;
        for (int id : {100, 200}) {
            Vosh::sp<Event> event(new Event());
            event->id = id;
            events.eventData[id] = event;
        }
        player.Reset();
        OpenPlainWindow(&WindowList::mainWindow);
        WindowList::CreateSelectConfigWindow();
    }

    std::string SavePath(const std::string& name) const {
        return (tempDir() / "data" / "save" / name).string();
    }
    bool Exists(const std::string& relativePath) const {
        return std::filesystem::exists(tempDir() / relativePath);
    }
};

// One owned source and three events (the case-solved one included): 45 + 5 + 15 bytes; the
// config file is written with it.
TEST_F(SaveLoadIconsTest, TheSaveIconWritesTheChosenFileAndTheConfigFile) {
    // The constructor adds only two events, so the third one already exists apart from it.
    ASSERT_EQ(events.eventData.size(), 3u);
    player.dayCounter = 5;
    fake().QueueFileDialogAnswer(SavePath("game.sav"));
    Click(kSaveIconX, 20);
    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    EXPECT_EQ(ReadFile("data/save/game.sav").size(), 65u);
    EXPECT_EQ(ReadFile("config.ini").size(), 10u);
}

TEST_F(SaveLoadIconsTest, ACancelledSaveWritesNothing) {
    fake().QueueFileDialogAnswer(std::nullopt);
    Click(kSaveIconX, 20);
    ASSERT_EQ(fake().fileDialogs().size(), 1u);
    EXPECT_FALSE(Exists("config.ini"));
    // Exactly one entry is expected in the save directory after the cancelled dialog.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(tempDir() / "data" / "save")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(SaveLoadIconsTest, TheLoadIconRestoresTheSavedGameAndKeepsTheScene) {
    player.dayCounter = 5;
    player.deductionPoints = 1;
    events.eventData[200]->occurred = true;
    fake().QueueFileDialogAnswer(SavePath("game.sav"));
    Click(kSaveIconX, 20);

    player.dayCounter = 9;
    player.deductionPoints = 3;
    events.eventData[200]->occurred = false;
    // The window pointers are kept so the test can show that loading leaves the same windows in
    // the same order.
    const std::vector<Vosh::sp<Window>> before = windows.drawOrder;

    // A cancelled load leaves the changed state alone, as dayCounter staying at 9 shows.
    fake().QueueFileDialogAnswer(std::nullopt);
    Click(kLoadIconX, 20);
    EXPECT_EQ(player.dayCounter, 9);

    fake().QueueFileDialogAnswer(SavePath("game.sav"));
    Click(kLoadIconX, 20);
    // There are three dialogs: the save, the cancelled load and this load.
    EXPECT_EQ(fake().fileDialogs().size(), 3u);
    EXPECT_EQ(player.dayCounter, 5);
    EXPECT_EQ(player.deductionPoints, 1);
    EXPECT_TRUE(events.eventData[200]->occurred);
    // Event 100 was never marked as occurred, so loading must not set it.
    EXPECT_FALSE(events.eventData[100]->occurred);
    ASSERT_EQ(windows.drawOrder.size(), before.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(windows.drawOrder[index].Get(), before[index].Get());
    }
}

}  // namespace

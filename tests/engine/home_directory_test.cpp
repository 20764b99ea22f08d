#include "engine/home_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/win_main.h"
#include "engine/error_mng.h"
#include "kit/fake/fake_backend.h"
#include "tests/support/fake_kit.h"
#include "tests/support/smallest_story.h"

namespace {

namespace fs = std::filesystem;

// One folder name of 200 bytes.
const std::string kLongName(200, 'h');

// A home folder with the smallest whole story.
void WriteGameFolder(const fs::path& home) {
    for (const auto& [file, bytes] : SmallestStoryFiles()) {
        std::ofstream(home / "data" / file, std::ios::binary) << bytes;
    }
}

class HomeDirectoryTest : public FakeKitTest {
  protected:
    ~HomeDirectoryTest() override { ClimbOutRemoving(); }

    // Makes folders of kLongName this many levels deep and changes into the deepest, one level
    // at a time, so that no path handed to the system is longer than one name.
    void DescendInto(int levels) {
        for (int level = 0; level < levels; ++level) {
            fs::create_directory(kLongName);
            fs::current_path(kLongName);
            ++levels_;
        }
    }

    // Removes the folders DescendInto made, from the deepest up, the same way.
    void ClimbOutRemoving() {
        std::error_code error;
        for (; levels_ > 0; --levels_) {
            fs::current_path("..", error);
            fs::remove_all(kLongName, error);
        }
    }

  private:
    int levels_ = 0;
};

TEST_F(HomeDirectoryTest, AHomeDeeperThan256BytesFindsItsData) {
    DescendInto(2);
    const fs::path home = fs::current_path();
    ASSERT_GT(home.string().size(), 400u);
    fs::create_directories("data/graph");
    fs::create_directories("data/sound");
    fs::create_directories("data/save");
    WriteGameFolder(".");
    std::ofstream("data/graph/G001.jpg") << "";
    std::ofstream("data/sound/S006.ogg") << "";
    fake().OnPump([this] {
        if (fake().pumpCount() == 3) {
            fake().CloseWindow();
        }
    });

    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(fake().messageBoxes().empty())
        << "reported: " << fake().messageBoxes().front().text;
    EXPECT_EQ(std::string(homeDirectory), home.string());
    EXPECT_EQ(fs::current_path(), home);
    bool backgroundLoaded = false;
    for (const kit::FakeLoad& load : fake().imageLoads()) {
        backgroundLoaded |= load.path == "G001.jpg" && load.handle >= 0;
    }
    EXPECT_TRUE(backgroundLoaded);
}

TEST_F(HomeDirectoryTest, AHomeTooLongForItsBufferIsSaidAtStartUpAndNothingIsRead) {
    DescendInto(kHomeDirectorySize / static_cast<int>(kLongName.size() + 1) + 1);
    ASSERT_GE(fs::current_path().string().size(), static_cast<std::size_t>(kHomeDirectorySize));
    fs::create_directories("data/save");
    WriteGameFolder(".");

    EXPECT_EQ(WinMain(), -1);
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text,
              "ゲームのフォルダのパスを読み取れませんでした。パスは4095バイトまでです。");
    EXPECT_EQ(fake().shutdownCount(), 1);
    EXPECT_TRUE(fake().imageLoads().empty());
    EXPECT_TRUE(fake().soundLoads().empty());
    EXPECT_EQ(fake().pumpCount(), 0);
    EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage());
    EXPECT_EQ(homeDirectory[0], '\0');
}

// Every load moves the working directory; the log must stay in the home folder all the same.
TEST_F(HomeDirectoryTest, AMissingImageAMissingSoundAndARefusedSaveAllLogToTheHome) {
    for (const char* folder : {"data/graph", "data/sound", "data/save"}) {
        fs::create_directories(tempDir() / folder);
    }
    WriteGameFolder(tempDir());
    WriteFile("data/save/short.sav", std::string(7, '\0'));
    fake().CloseWindow();

    EXPECT_EQ(WinMain(), 0);
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("image G001.jpg: cannot be opened"), std::string::npos) << log;
    EXPECT_NE(log.find("sound not loaded: S006.ogg"), std::string::npos) << log;
    EXPECT_NE(log.find("save file not loaded: short.sav"), std::string::npos) << log;
    for (const char* folder : {"data", "data/graph", "data/sound", "data/save"}) {
        EXPECT_FALSE(fs::exists(tempDir() / folder / "Log.txt")) << folder;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "kit/log.h"
#include "kit/sdl/instance_lock.h"
#include "kit/sdl/sdl_backend.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

kit::ScreenSettings SettingsCaptioned(const std::string& caption) {
    kit::ScreenSettings settings;
    settings.title = caption;
    settings.resizable = true;
    settings.scalePicture = true;
    return settings;
}

// The log on for the test, in a fresh folder.
class InstanceTest : public ::testing::Test {
  protected:
    InstanceTest() { kit::SetLogEnabled(true); }
    ~InstanceTest() override { kit::SetLogEnabled(false); }

    TempFolder folder_;
};

TEST_F(InstanceTest, SecondCopyWithTheSameCaptionIsRefusedBeforeItsWindow) {
    kit::sdl::SdlBackend first;
    kit::sdl::SdlBackend second;
    ASSERT_EQ(first.Startup(SettingsCaptioned(kTestCaption)), 0);
    EXPECT_EQ(second.Startup(SettingsCaptioned(kTestCaption)), -1);
    EXPECT_FALSE(second.window().IsOpen());
    EXPECT_NE(ReadBytes("Log.txt").find("another copy"), std::string::npos);

    first.Shutdown();
    EXPECT_EQ(second.Startup(SettingsCaptioned(kTestCaption)), 0) << "the lock went with it";
}

TEST_F(InstanceTest, DifferentCaptionsRunSideBySide) {
    kit::sdl::SdlBackend first;
    kit::sdl::SdlBackend second;
    ASSERT_EQ(first.Startup(SettingsCaptioned(kTestCaption)), 0);
    EXPECT_EQ(second.Startup(SettingsCaptioned(std::string(kTestCaption) + "2")), 0);
}

TEST(InstanceLockTest, LockFileStaysInItsFolderWhateverTheCaption) {
    for (const std::string caption : {"../../etc/passwd", "a/b", "日目", "", "Quenmoor"}) {
        const std::string path = kit::sdl::InstanceLock::PathFor(caption);
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(name.find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-%."),
                  std::string::npos)
            << name;
    }
    EXPECT_NE(kit::sdl::InstanceLock::PathFor("a/b"), kit::sdl::InstanceLock::PathFor("a%b"))
        << "escaping keeps names apart";
}

}  // namespace
}  // namespace window_test

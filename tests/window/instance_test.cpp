/*
 * Tests the single-instance lock taken by SdlBackend::Startup: a second backend with the same
 * caption is refused before its window opens, while a different caption, something foreign at the
 * lock's path, another user's lock file or a missing runtime folder still let the game start, with
 * a log line. InstanceTest points the log at a fresh temporary folder and turns it on, then turns
 * it off and clears the folder in its destructor. The InstanceLockTest cases check PathFor alone:
 * where the lock goes without XDG_RUNTIME_DIR, and that any caption yields a name of plain
 * characters in one folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "kit/log.h"
#include "kit/sdl/instance_lock.h"
#include "kit/sdl/sdl_backend.h"
#include "tests/window/kit_window_test.h"
#include "tests/window/scoped_env.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"

namespace window_test {
namespace {

// Only the caption varies between calls; PathFor builds the lock's path from it.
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
    InstanceTest() {
        kit::SetLogFolder(folder_.path());
        kit::SetLogEnabled(true);
    }
    // Undoes the constructor in reverse: logging off first, then the folder cleared.
    ~InstanceTest() override {
        kit::SetLogEnabled(false);
        kit::SetLogFolder({});
    }

    TempFolder folder_;
};

TEST_F(InstanceTest, SecondCopyWithTheSameCaptionIsRefusedBeforeItsWindow) {
    kit::sdl::SdlBackend first;
    kit::sdl::SdlBackend second;
    ASSERT_EQ(first.Startup(SettingsCaptioned(kTestCaption)), 0);
    // Refused with -1, no window opened, and the log says another copy is running.
    EXPECT_EQ(second.Startup(SettingsCaptioned(kTestCaption)), -1);
    EXPECT_FALSE(second.window().IsOpen());
    EXPECT_NE(ReadBytes("Log.txt").find("another copy"), std::string::npos);

    first.Shutdown();
    // After first shuts down, the same refused backend can start, so Shutdown releases the lock.
    EXPECT_EQ(second.Startup(SettingsCaptioned(kTestCaption)), 0) << "the lock went with it";
}

TEST_F(InstanceTest, DifferentCaptionsRunSideBySide) {
    kit::sdl::SdlBackend first;
    kit::sdl::SdlBackend second;
    ASSERT_EQ(first.Startup(SettingsCaptioned(kTestCaption)), 0);
    // The extra "2" gives a different caption and so a different lock path.
    EXPECT_EQ(second.Startup(SettingsCaptioned(std::string(kTestCaption) + "2")), 0);
}

// Something planted at the lock's path, as another local user could in a shared folder: the game
// starts all the same (without the lock, with a log line) and the planted thing is not touched.
TEST_F(InstanceTest, WhatIsNotALockFileOfOursDoesNotKeepTheGameOut) {
    const std::string path = kit::sdl::InstanceLock::PathFor(kTestCaption);
    const std::filesystem::path target = folder_.path() / "target";
    struct Case {
        const char* what;
        void (*plant)(const std::string& path, const std::filesystem::path& target);
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [](const std::string& at, const std::filesystem::path& to) {
             std::filesystem::create_symlink(to, at);
         }},
        {"a named pipe",
         [](const std::string& at, const std::filesystem::path&) {
             ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
         }},
        {"a folder", [](const std::string& at,
                        const std::filesystem::path&) { std::filesystem::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a fresh log and nothing at the lock path; remove_all also deletes
        // the planted folder.
        std::filesystem::remove(folder_.path() / "Log.txt");
        std::filesystem::remove_all(path);
        c.plant(path, target);
        {
            // Scoped so the backend is destroyed before the log is read and the path removed.
            kit::sdl::SdlBackend game;
            EXPECT_EQ(game.Startup(SettingsCaptioned(kTestCaption)), 0);
            EXPECT_TRUE(game.window().IsOpen());
        }
        EXPECT_NE(ReadBytes("Log.txt").find("without the single-instance lock"), std::string::npos)
            << ReadBytes("Log.txt");
        // target is never created, so nothing was written through the planted link.
        EXPECT_FALSE(std::filesystem::exists(target)) << "the link was followed";
        std::filesystem::remove_all(path);
    }
}

TEST_F(InstanceTest, ALockFileOfAnotherUserDoesNotKeepTheGameOut) {
    const std::string path = kit::sdl::InstanceLock::PathFor(kTestCaption);
    WriteBytes(path, "");
    chmod(path.c_str(), 0666);
    // Handing the file to euid + 1 needs root; without it the file is removed and the test
    // skipped.
    if (chown(path.c_str(), geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
        std::filesystem::remove(path);
        GTEST_SKIP() << "only root can give a file to another user";
    }
    {
        kit::sdl::SdlBackend game;
        EXPECT_EQ(game.Startup(SettingsCaptioned(kTestCaption)), 0);
    }
    EXPECT_NE(ReadBytes("Log.txt").find("not a file of this user"), std::string::npos)
        << ReadBytes("Log.txt");
    std::filesystem::remove(path);
}

TEST_F(InstanceTest, ANoFolderForTheLockDoesNotKeepTheGameOut) {
    {
        // Points the runtime folder at one that does not exist; ScopedEnv puts the variable back
        // at the end of the block.
        const ScopedEnv runtime("XDG_RUNTIME_DIR", (folder_.path() / "gone").string());
        kit::sdl::SdlBackend game;
        EXPECT_EQ(game.Startup(SettingsCaptioned(kTestCaption)), 0);
    }
    EXPECT_NE(ReadBytes("Log.txt").find("without the single-instance lock"), std::string::npos)
        << ReadBytes("Log.txt");
}

TEST(InstanceLockTest, WithoutARuntimeFolderTheLockInTmpNamesTheUser) {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const std::string path = kit::sdl::InstanceLock::PathFor("Quenmoor");
    // The path must begin with "/tmp/" followed by the effective user id and a dash.
    EXPECT_EQ(path.rfind("/tmp/" + std::to_string(geteuid()) + "-", 0), 0u) << path;
}

TEST(InstanceLockTest, LockFileStaysInItsFolderWhateverTheCaption) {
    // Covers a parent-path escape, a slash, non-ASCII, an empty caption and a plain one; the name
    // after the last slash must have no ".." and only letters, digits, '-', '%' and '.'.
    for (const std::string caption : {"../../etc/passwd", "a/b", "日目", "", "Quenmoor"}) {
        const std::string path = kit::sdl::InstanceLock::PathFor(caption);
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(name.find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-%."),
                  std::string::npos)
            << name;
    }
    // "a/b" and "a%b" must give different paths, so escaping a slash never collides with a literal
    // '%'.
    EXPECT_NE(kit::sdl::InstanceLock::PathFor("a/b"), kit::sdl::InstanceLock::PathFor("a%b"))
        << "escaping keeps names apart";
}

}  // namespace
}  // namespace window_test

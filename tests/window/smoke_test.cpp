#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/child.h"
#include "tests/window/temp_folder.h"
#include "tests/window/test_media.h"
#include "tests/window/x_desktop.h"

namespace window_test {
namespace {

constexpr const char* kCaption = "^Quenmoor$";

// Waits until the process shows a window with the game's caption.
std::optional<WindowId> WaitForGameWindow(Child& game, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 100) {
        const std::vector<WindowId> named = VisibleWindowsNamed(kCaption);
        for (const WindowId window : VisibleWindowsOf(game.pid())) {
            if (std::find(named.begin(), named.end(), window) != named.end()) {
                return window;
            }
        }
        if (game.WaitFor(0)) {
            return std::nullopt;
        }
        usleep(100'000);
    }
    return std::nullopt;
}

// Closes the process's windows (its main window, and any message box it shows then) until it
// ends; its wait status, or nullopt when it would not end.
std::optional<int> CloseUntilEnded(Child& game, WindowId window, int milliseconds) {
    RequestClose(window);
    for (int waited = 0; waited < milliseconds; waited += 250) {
        if (std::optional<int> status = game.WaitFor(250)) {
            return status;
        }
        for (const WindowId open : VisibleWindowsOf(game.pid())) {
            RequestClose(open);
        }
    }
    return std::nullopt;
}

// A game's window can close between being listed and being asked to close; the asking test
// must hear that as an answer and run on.
TEST(SmokeTest, AskingAWindowThatIsGoneToCloseAnswersFalse) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    EXPECT_TRUE(RequestClose(window));
    XDestroyWindow(display, window);
    XSync(display, False);
    EXPECT_FALSE(RequestClose(window));
    XCloseDisplay(display);
}

// The game as a player starts it: in a folder holding the built data when there is any.
TEST(SmokeTest, GameShowsItsWindowRefusesASecondCopyAndEndsWhenClosed) {
    TempFolder folder;
    const std::filesystem::path data = std::filesystem::path(QUENMOOR_HOME_DIR) / "data";
    if (std::filesystem::is_directory(data)) {
        std::filesystem::copy(data, folder.path() / "data",
                              std::filesystem::copy_options::recursive);
    }

    Child game(QUENMOOR_BINARY);
    const std::optional<WindowId> window = WaitForGameWindow(game, 20'000);
    ASSERT_TRUE(window.has_value())
        << "no window captioned Quenmoor; "
        << (game.WaitFor(0) ? "the game ended with status " + std::to_string(*game.WaitFor(0))
                            : std::string("the game runs on"))
        << "; its log: " << ReadBytes("Log.txt");

    Child second(QUENMOOR_BINARY);
    const std::optional<int> refused = second.WaitFor(10'000);
    ASSERT_TRUE(refused.has_value()) << "the second copy is still running";
    EXPECT_TRUE(WIFEXITED(*refused));
    EXPECT_NE(WEXITSTATUS(*refused), 0);
    EXPECT_EQ(VisibleWindowsNamed(kCaption).size(), 1u) << "the second copy showed no window";
    EXPECT_FALSE(game.WaitFor(0).has_value()) << "the first copy runs on";

    const std::optional<int> ended = CloseUntilEnded(game, *window, 20'000);
    ASSERT_TRUE(ended.has_value()) << "the game did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(*ended));
    EXPECT_EQ(WEXITSTATUS(*ended), 0);

    const std::string log = ReadBytes("Log.txt");
    EXPECT_NE(log.find("kit started"), std::string::npos) << log;
    EXPECT_NE(log.find("another copy"), std::string::npos) << log;
}

// From a home deeper than 256 bytes the game finds its data; a missing image, a damaged sound
// and a save that ends early are all logged to the one Log.txt in that home, though each load
// changes the working directory.
TEST(SmokeTest, ADeepHomeFindsItsDataAndKeepsItsOneLogThere) {
    TempFolder folder;
    const std::filesystem::path data = std::filesystem::path(QUENMOOR_HOME_DIR) / "data";
    ASSERT_TRUE(std::filesystem::is_directory(data)) << "the built data is missing";
    const std::filesystem::path home =
        folder.path() / std::string(150, 'h') / std::string(150, 'h');
    ASSERT_GT(home.string().size(), 300u);
    std::filesystem::create_directories(home);
    std::filesystem::copy(data, home / "data", std::filesystem::copy_options::recursive);
    std::filesystem::remove(home / "data/graph/G001.jpg");
    WriteBytes(home / "data/sound/S006.ogg", "OggS, but damaged");
    WriteBytes(home / "data/save/short.sav", std::string(7, '\0'));
    std::filesystem::current_path(home);

    {
        Child game(QUENMOOR_BINARY);
        const std::optional<WindowId> window = WaitForGameWindow(game, 20'000);
        ASSERT_TRUE(window.has_value()) << "no game window; its log: " << ReadBytes("Log.txt");
        usleep(1'000'000);
        const std::optional<int> ended = CloseUntilEnded(game, *window, 20'000);
        ASSERT_TRUE(ended.has_value()) << "the game did not end when its window was closed";
        EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
    }
    std::filesystem::current_path(folder.path());

    const std::string log = ReadBytes(home / "Log.txt");
    // One line for the refused image, with the reason.
    const std::size_t refused = log.find("image G001.jpg: cannot be opened");
    EXPECT_NE(refused, std::string::npos) << log;
    EXPECT_EQ(log.find("G001.jpg", log.find('\n', refused)), std::string::npos) << log;
    EXPECT_NE(log.find("sound not loaded: S006.ogg"), std::string::npos) << log;
    EXPECT_NE(log.find("save file not loaded: short.sav"), std::string::npos) << log;
    EXPECT_EQ(log.find("G002.jpg"), std::string::npos) << "the other data was found: " << log;
    for (const char* below : {"data", "data/graph", "data/sound", "data/save"}) {
        EXPECT_FALSE(std::filesystem::exists(home / below / "Log.txt")) << below;
    }
}

}  // namespace
}  // namespace window_test

/*
 * Tests the program's entry point against a fake platform kit. Each test starts from a temporary
 * home directory holding the smallest complete story, calls WinMain, then checks its return value
 * and the kit calls it recorded: settings, start-up, loads, pumps, clears, presents, message boxes
 * and shutdown. Hooks keyed by pump number let a test act at a chosen point of the frame loop,
 * such as closing the window, reporting through the ErrorMng singleton or changing directory.
 * Because the fake counts every call, the expected counts pin down the order of pump, draw,
 * present and message check within each frame.
 */
#include "app/win_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/error_mng.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"
#include "tests/support/kit_printers.h"
#include "tests/support/smallest_story.h"

namespace {

// A home directory with the smallest whole story and source files, so that start-up reports
// nothing.
class WinMainTest : public FakeKitTest {
  protected:
    WinMainTest() {
        for (const auto& [file, bytes] : SmallestStoryFiles()) {
            WriteFile("data/" + file, bytes);
        }
        // The pump callback reads the fake's pump count while that pump is in progress, so the
        // count is the 1-based number of the current pump; a pump with no hook does nothing.
        fake().OnPump([this] {
            auto hook = hooks_.find(fake().pumpCount());
            if (hook != hooks_.end()) {
                hook->second();
            }
        });
    }

    // Runs hook inside the frame loop's n-th message pump (1-based), before it answers.
    void OnPumpNumber(int n, std::function<void()> hook) { hooks_[n] = std::move(hook); }

  private:
    // Keyed by pump number. Registering the same number twice replaces the earlier hook, because
    // assignment through operator[] overwrites.
    std::map<int, std::function<void()>> hooks_;
};

TEST_F(WinMainTest, KitSettingsAreMadeBeforeTheKitStarts) {
    // Closing before WinMain runs ends the loop at its first pump, so only the settings made
    // before start-up matter here.
    fake().CloseWindow();
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(fake().settings(), (kit::ScreenSettings{.windowed = true,
                                                      .width = 800,
                                                      .height = 600,
                                                      .colourBits = 32,
                                                      .refreshRate = 60,
                                                      .x = 0,
                                                      .y = 0,
                                                      .logEnabled = true,
                                                      .title = "Quenmoor",
                                                      .resizable = true,
                                                      .scalePicture = true}));
}

TEST_F(WinMainTest, KitFailingToStartReturnsMinusOneWithNoWindowAndNoData) {
    // These files exist so that the empty load lists below would fail if WinMain loaded sound or
    // fonts before the kit started.
    WriteFile("data/sound/S006.ogg");
    WriteFile("data/font/ipaexm.ttf");
    // Were the story and source files read, their absence would leave a report pending.
    std::filesystem::remove_all(tempDir() / "data/eventdata.dat");
    std::filesystem::remove_all(tempDir() / "data/sourcedata.dat");
    fake().FailStartup(true);
    EXPECT_EQ(WinMain(), -1);
    EXPECT_EQ(fake().startupCount(), 1);
    EXPECT_FALSE(fake().started());
    EXPECT_TRUE(fake().soundLoads().empty());
    EXPECT_TRUE(fake().imageLoads().empty());
    EXPECT_TRUE(fake().addedFontFiles().empty());
    EXPECT_EQ(fake().pumpCount(), 0);
    EXPECT_EQ(fake().presentCount(), 0);
    EXPECT_EQ(fake().shutdownCount(), 0) << "no EndSystem";
    EXPECT_TRUE(fake().messageBoxes().empty());
    EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage());
}

TEST_F(WinMainTest, ClosingTheWindowEndsTheLoopWithoutAMessage) {
    // Pumps 1 to 3 each lead to a clear and a present, giving 3 frames. The hook closes the window
    // inside pump 4, which ends the loop before that frame is drawn, so there are 4 pumps but only
    // 3 clears and 3 presents.
    OnPumpNumber(4, [this] { fake().CloseWindow(); });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(fake().pumpCount(), 4);
    EXPECT_EQ(fake().clearCount(), 3);
    EXPECT_EQ(fake().presentCount(), 3);
    EXPECT_EQ(fake().shutdownCount(), 1);
    EXPECT_TRUE(fake().messageBoxes().empty());
}

TEST_F(WinMainTest, AReportedMessageIsShownAndEndsTheLoopAfterItsFrameIsPresented) {
    // Both reports happen in the same frame, yet only one box appears, showing the second text. A
    // later report therefore takes the place of an earlier one that has not been shown yet.
    OnPumpNumber(2, [] {
        ErrorMng::GetInstance().Report("eventdata.dat");
        ErrorMng::GetInstance().Report("お疲れ様でした。楽しんでいただけたら幸いです。");
    });
    EXPECT_EQ(WinMain(), 0);
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "お疲れ様でした。楽しんでいただけたら幸いです。");
    EXPECT_EQ(fake().messageBoxes()[0].caption, "");
    EXPECT_EQ(fake().presentCount(), 2) << "the frame that showed the message is presented";
    // Frame 2 is still drawn and presented. Pump 3 finds the message before any drawing, so the
    // counts come out as 3 pumps and 2 presents.
    EXPECT_EQ(fake().pumpCount(), 3) << "the message test comes first";
    EXPECT_EQ(fake().shutdownCount(), 1);
    EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage());
}

TEST_F(WinMainTest, AMissingStoryFileIsShownAtTheEndOfTheFirstFrame) {
    // Without this file, start-up leaves its name pending as a report. That report is shown only
    // after the first frame is presented, so exactly one present is counted.
    std::filesystem::remove(tempDir() / "data/endingdata.dat");
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(fake().presentCount(), 1);
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "endingdata.dat");
    EXPECT_EQ(fake().shutdownCount(), 1);
}

TEST_F(WinMainTest, ShutDownReturnsToTheHomeDirectory) {
    // Writing a file under data/save creates that directory, so the relative SetCurrentDirectoryA
    // in pump 2 has somewhere to go.
    WriteFile("data/save/x");
    OnPumpNumber(2, [] { SetCurrentDirectoryA("data\\save"); });
    OnPumpNumber(3, [this] {
        // This confirms that the change made in pump 2 still holds during the loop. The check
        // after WinMain then shows that shutdown, not the loop, restores the home directory.
        EXPECT_EQ(std::filesystem::current_path(), tempDir() / "data/save");
        fake().CloseWindow();
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(std::filesystem::current_path(), tempDir());
}

}  // namespace

// The game's windows and objects end with the game: no single instance keeps one alive after
// the entry point returns.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/win_main.h"
#include "engine/graph_mng.h"
#include "engine/input_mng.h"
#include "kit/kit.h"
#include "tests/support/fake_kit.h"

namespace {

class GameEndReleaseTest : public FakeKitTest {
  protected:
    // Copies the game's home directory recursively into the test's temporary directory so that
    // WinMain finds its data files, and empties the portraits held by GraphMng.
    GameEndReleaseTest() {
        std::filesystem::copy(QUENMOOR_HOME_DIR, tempDir(),
                              std::filesystem::copy_options::recursive);
        GraphMng::GetInstance().portraits.clear();
    }
};

TEST_F(GameEndReleaseTest, TheDispatcherLetsGoOfTheLastWindowAndObject) {
    bool heldDuringPlay = false;
    fake().SetMousePosition(400, 500);
    // Runs at every pump. It records whether the dispatcher ever had a target window, holds the
    // left button down only on the third pump, and closes the window on the sixth, so the game
    // sees one click before it ends.
    fake().OnPump([&] {
        InputMng& input = InputMng::GetInstance();
        heldDuringPlay = heldDuringPlay || static_cast<bool>(input.targetWindow);
        fake().SetMouseButtons(fake().pumpCount() == 3 ? kMouseLeft : 0);
        if (fake().pumpCount() == 6) {
            fake().CloseWindow();
        }
    });
    // After WinMain returns, the dispatcher's target window, hovered object and drag state must
    // all be empty.
    ASSERT_EQ(WinMain(), 0);
    ASSERT_TRUE(heldDuringPlay) << "the story window was never under the mouse";
    EXPECT_FALSE(InputMng::GetInstance().targetWindow);
    EXPECT_FALSE(InputMng::GetInstance().hoveredObject);
    EXPECT_FALSE(InputMng::GetInstance().dragging);
}

}  // namespace

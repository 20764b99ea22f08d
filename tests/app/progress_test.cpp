#include "app/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "app/general_information.h"
#include "app/home_directory.h"
#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/sound_mng.h"
#include "screens/play_se_effect.h"
#include "tests/engine/sound_fixture.h"

namespace {

// The sound table loaded and empty story and source files in the home directory.
class ProgressTest : public SoundFixture {
  protected:
    ProgressTest() {
        for (const char* file : {"eventdata.dat", "openingdata.dat", "startdata.dat",
                                 "endingdata.dat", "sourcedata.dat"}) {
            WriteFile(std::string("data/") + file, std::string(4, '\0'));
        }
    }
};

TEST_F(ProgressTest, InitPublishesTheSharedObjectsAndTheDestructorWithdrawsThem) {
    {
        Progress progress;
        progress.Init();
        EXPECT_NE(GeneralInformation::effectList, nullptr);
        EXPECT_NE(GeneralInformation::eventList, nullptr);
        EXPECT_NE(GeneralInformation::sourceList, nullptr);
        EXPECT_NE(GeneralInformation::windowList, nullptr);
        EXPECT_NE(GeneralInformation::popUpWindow, nullptr);
        ASSERT_NE(GeneralInformation::playerMng, nullptr);
        EXPECT_EQ(GeneralInformation::playerMng->dayCounter, 1);
        EXPECT_FALSE(ErrorMng::GetInstance().HasPendingMessage());
    }
    EXPECT_EQ(GeneralInformation::effectList, nullptr);
    EXPECT_EQ(GeneralInformation::eventList, nullptr);
    EXPECT_EQ(GeneralInformation::sourceList, nullptr);
    EXPECT_EQ(GeneralInformation::windowList, nullptr);
    EXPECT_EQ(GeneralInformation::popUpWindow, nullptr);
    EXPECT_EQ(GeneralInformation::playerMng, nullptr);
}

// A music switch asked for in the effect pass is started and levelled in the same frame, and
// a frame without a pending message does not end the loop.
TEST_F(ProgressTest, EffectsRunBeforeTheMusicUpdateOfTheSameFrame) {
    Progress progress;
    progress.Init();
    new PlaySEEffect(3);
    fake().ClearSoundCalls();
    progress.Update();
    const int b001 = Handle(SoundMng::kBgmB001);
    EXPECT_EQ(Music().CurrentTrack(), b001);
    EXPECT_EQ(fake().soundCalls(), (std::vector<SoundCall>{{SoundCallKind::SetLevel, b001, 0},
                                                           {SoundCallKind::Start, b001, 1},
                                                           {SoundCallKind::SetLevel, b001, 0}}));
    EXPECT_FALSE(progress.ShouldQuit());
}

TEST_F(ProgressTest, APendingMessageIsShownAndSetsTheQuitFlag) {
    Progress progress;
    progress.Init();
    ErrorMng::GetInstance().Report("指定されたIDの資料が見つかりませんでした");
    progress.Update();
    EXPECT_TRUE(progress.ShouldQuit());
    ASSERT_EQ(fake().messageBoxes().size(), 1u);
    EXPECT_EQ(fake().messageBoxes()[0].text, "指定されたIDの資料が見つかりませんでした");
}

}  // namespace

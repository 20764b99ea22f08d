/*
 * Checks that a PlaySEEffect does nothing when made and acts only in the effect pass. A
 * sound-effect id gives one SeController copy cloned from that effect's handle, while a music id
 * switches the music track and makes no copy. The fixture publishes its own EffectList for each
 * test and restores the previous one afterwards.
 */
#include "screens/effects/play_se_effect.h"

#include <gtest/gtest.h>

#include "engine/general_information.h"
#include "screens/effects/effect_list.h"
#include "tests/engine/sound_fixture.h"

namespace {

class PlaySEEffectTest : public SoundFixture {
  protected:
    PlaySEEffectTest() : saved_(GeneralInformation::effectList) {
        GeneralInformation::effectList = &effects_;
        fake().AdvanceClock(100);
    }
    ~PlaySEEffectTest() override { GeneralInformation::effectList = saved_; }

    EffectList effects_;

  private:
    EffectList* saved_;
};

TEST_F(PlaySEEffectTest, PlaysItsSoundInTheEffectPass) {
    new PlaySEEffect(SoundMng::kRefuseSe);
    EXPECT_TRUE(fake().soundCalls().empty()) << "nothing sounds before the pass";

    effects_.Run();
    ASSERT_EQ(SeController::GetInstance().Copies().size(), 1u);
    EXPECT_EQ(fake().sound(SeController::GetInstance().Copies()[0])->cloneOf,
              Handle(SoundMng::kRefuseSe));
}

TEST_F(PlaySEEffectTest, MusicIdsSwitchTheMusic) {
    new PlaySEEffect(2);
    effects_.Run();
    EXPECT_EQ(Music().CurrentTrack(), Handle(SoundMng::kBgmB007));
    EXPECT_TRUE(SeController::GetInstance().Copies().empty());
}

}  // namespace

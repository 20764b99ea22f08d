/*
 * Checks that a success particle burst asked for through an effect is drawn in the frame whose
 * update makes it, and is reaped once its particles have lived out. The fixture writes the
 * smallest story and source files plus both particle images under data/ and loads the graphics.
 * The test then drives the game's own Progress loop, whose first Update must already have made the
 * particle controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/progress.h"
#include "engine/graph_mng.h"
#include "screens/effects/register_success_particle_effect.h"
#include "screens/particles/particle_controller.h"
#include "tests/engine/sound_fixture.h"
#include "tests/support/smallest_story.h"

namespace {

// The game's frame over the smallest whole story and source files, with the particle images on
// disk and no burst controller yet.
class ParticleFrameTest : public SoundFixture {
  protected:
    ParticleFrameTest() {
        for (const auto& [file, bytes] : SmallestStoryFiles()) {
            WriteFile("data/" + file, bytes);
        }
        WriteFile("data/graph/particle4u_2.png");
        WriteFile("data/graph/particle4u.png");
        GraphMng::GetInstance().LoadAll();
    }

    // Counts the rotozoom draws recorded since the draws were last cleared, and fails the test if
    // any of them uses an image other than the success particle.
    int CountParticleDraws() {
        int count = 0;
        for (const kit::DrawCall& call : fake().draws()) {
            if (call.kind == kit::DrawKind::RotoZoom) {
                EXPECT_EQ(call.handle, GraphMng::GetInstance().successParticle);
                ++count;
            }
        }
        return count;
    }
};

TEST_F(ParticleFrameTest, AFrameDrawsTheBurstThatItsEffectPassMadeAndReapsItLater) {
    Progress progress;
    progress.Init();
    progress.Update();
    ASSERT_NE(ParticleController::instance, nullptr);

    fake().AdvanceClock(100);
    new RegisterSuccessParticleEffect();
    // Cleared so that the count below holds only the next Update's draws.
    fake().ClearDraws();
    progress.Update();
    ASSERT_EQ(ParticleController::instance->groups.size(), 1u);
    EXPECT_EQ(CountParticleDraws(), 10);

    // No particle lives longer than 121 frames.
    for (int frame = 2; frame <= 122; ++frame) {
        progress.Update();
    }
    EXPECT_TRUE(ParticleController::instance->groups.empty());
    fake().ClearDraws();
    progress.Update();
    EXPECT_EQ(CountParticleDraws(), 0);
}

}  // namespace

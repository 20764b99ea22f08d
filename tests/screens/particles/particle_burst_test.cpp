/*
 * Checks single particles and ten-particle bursts drawn on the fake backend with a loaded particle
 * image. A burst takes each particle's velocity, lifetime and spin from the backend's random
 * generator. Each UpdateAndDraw moves and spins a particle, draws it as a RotoZoom call with an
 * alpha blend, and adds step to progress; the tests count those calls to see how long a particle
 * lives. A particle counts as running until progress exceeds 1, and a burst is finished once none
 * of its particles runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "kit/kit.h"
#include "screens/particles/particle_groupe.h"
#include "screens/particles/particle_test.h"
#include "tests/support/fake_kit.h"

namespace {

// Particles and bursts on the fake backend, with a loaded particle image.
class ParticleBurstTest : public FakeKitTest {
  protected:
    ParticleBurstTest() {
        WriteFile("particle.png");
        image = LoadImageFile("particle.png", 0);
    }

    // Keeps only RotoZoom calls, the kind particles are drawn with, so the counts ignore any other
    // draws.
    std::vector<kit::DrawCall> Particles() {
        std::vector<kit::DrawCall> found;
        for (const kit::DrawCall& call : fake().draws()) {
            if (call.kind == kit::DrawKind::RotoZoom) {
                found.push_back(call);
            }
        }
        return found;
    }

    // A particle with the given lifetime, its other random values as drawn.
    ParticleTest ParticleLiving(int lifetime) const {
        ParticleTest particle(image, 100.0f, 100.0f);
        particle.lifetime = lifetime;
        // This is the same step the burst gives its particles, so progress passes 1 after about
        // lifetime updates.
        particle.step = 1.0f / static_cast<float>(lifetime);
        return particle;
    }

    int image = -1;
};

TEST_F(ParticleBurstTest, ABurstDrawsItsRandomNumbersParticleByParticleInOrder) {
    constexpr unsigned kSeed = 4321;
    fake().SeedRandom(kSeed);
    kit::FakeBackend oracle;
    // A second backend with the same seed replays the same sequence, which lets the test predict
    // each particle's values.
    oracle.SeedRandom(kSeed);

    ParticleGroupe burst(image, 300.0f, 200.0f);
    ASSERT_EQ(burst.particles.size(), 10u);
    for (const std::shared_ptr<ParticleTest>& particle : burst.particles) {
        // Each particle takes four draws in this order: x speed, y speed, lifetime, then spin in
        // degrees, which is converted to radians. Reordering any of them breaks the match.
        const int vx = oracle.Random(10) - 5;
        const int vy = oracle.Random(10) - 5;
        const int lifetime = oracle.Random(60) + 60;
        const int degrees = oracle.Random(10) - 5;
        EXPECT_EQ(particle->vx, static_cast<float>(vx));
        EXPECT_EQ(particle->vy, static_cast<float>(vy));
        EXPECT_EQ(particle->lifetime, lifetime);
        EXPECT_EQ(particle->step, 1.0f / static_cast<float>(lifetime));
        EXPECT_DOUBLE_EQ(particle->angularSpeed, degrees * std::numbers::pi / 180.0);
        EXPECT_EQ(particle->image, image);
        EXPECT_EQ(particle->x, 300.0f);
        EXPECT_EQ(particle->y, 200.0f);
        EXPECT_EQ(particle->alpha, 255);
        EXPECT_EQ(particle->scale, 1.0);
        EXPECT_EQ(particle->angle, 0.0);
        EXPECT_EQ(particle->progress, 0.0f);
    }
}

TEST_F(ParticleBurstTest, EachFrameMovesSpinsAndDrawsEveryParticleWithItsOwnBlend) {
    ParticleGroupe burst(image, 300.0f, 200.0f);
    // The blend set here must come back after every frame, even though each particle is drawn with
    // its own alpha blend.
    ApplyBlendState(kBlendOpaque, 77);
    for (int frame = 1; frame <= 3; ++frame) {
        fake().ClearDraws();
        burst.UpdateAndDraw();
        const std::vector<kit::DrawCall> draws = Particles();
        ASSERT_EQ(draws.size(), 10u);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const ParticleTest& particle = *burst.particles[i];
            // The position after n frames is the start plus n times the velocity, truncated: vx of
            // -3 at frame 2 gives 300 - 6 = 294.
            EXPECT_EQ(draws[i].x, static_cast<int>(300 + static_cast<float>(frame) * particle.vx));
            EXPECT_EQ(draws[i].y, static_cast<int>(200 + static_cast<float>(frame) * particle.vy));
            EXPECT_NEAR(draws[i].angle, frame * particle.angularSpeed, 1e-12);
            EXPECT_EQ(draws[i].scale, particle.scale);
            EXPECT_EQ(draws[i].handle, image);
            EXPECT_TRUE(draws[i].transparent);
            EXPECT_FALSE(draws[i].mirror);
            EXPECT_EQ(draws[i].blend, (kit::FakeBlend{kBlendAlpha, particle.alpha}));
        }
        EXPECT_EQ(fake().blend(), (kit::FakeBlend{kBlendOpaque, 77}));
    }
}

TEST_F(ParticleBurstTest, AParticleIsDrawnForItsLifetimeAsTheFloatStepsAddUp) {
    struct LifetimeCase {
        int lifetime;
        int frames;
    };
    // The count is either the lifetime or one more, depending on whether the float sum of lifetime
    // steps ends above 1. Sixty steps of 1/60 still count as running and draw a 61st time, while
    // 68 steps exceed 1 and stop at 68.
    const LifetimeCase cases[] = {{60, 61}, {68, 68}, {70, 70}, {100, 101}, {120, 121}};
    for (const LifetimeCase& c : cases) {
        ParticleTest particle = ParticleLiving(c.lifetime);
        fake().ClearDraws();
        for (int frame = 0; frame < 200; ++frame) {
            particle.UpdateAndDraw();
        }
        const std::vector<kit::DrawCall> draws = Particles();
        ASSERT_EQ(static_cast<int>(draws.size()), c.frames) << "lifetime " << c.lifetime;
        EXPECT_FALSE(particle.IsRunning());
        // The last frame drawn is the one at which both alpha and scale reach 0.
        EXPECT_EQ(draws.back().blend.parameter, 0) << "lifetime " << c.lifetime;
        EXPECT_EQ(draws.back().scale, 0.0) << "lifetime " << c.lifetime;
    }
}

TEST_F(ParticleBurstTest, AParticleSwellsToFullSizeHalfWayAndFadesOut) {
    ParticleTest particle = ParticleLiving(60);
    for (int frame = 0; frame < 61; ++frame) {
        particle.UpdateAndDraw();
    }
    const std::vector<kit::DrawCall> draws = Particles();
    ASSERT_EQ(draws.size(), 61u);
    std::vector<int> alphas;
    for (const kit::DrawCall& draw : draws) {
        alphas.push_back(draw.blend.parameter);
        EXPECT_GE(draw.scale, 0.0);
        EXPECT_LE(draw.scale, 1.0);
        // Alpha follows scale: on every frame, alpha is about scale times 255.
        EXPECT_NEAR(draw.scale * 255, draw.blend.parameter, 1.0);
    }
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_GE(*peak, 254);
    // The peak falls near frame 29, about half of the 60 frames, with alpha rising up to it and
    // falling after it.
    EXPECT_NEAR(static_cast<double>(peak - alphas.begin()), 29, 1);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<int>()));
    // Even the first frame is drawn with some alpha.
    EXPECT_GT(alphas.front(), 0);
}

TEST_F(ParticleBurstTest, ABurstIsFinishedOnceNoParticleRuns) {
    ParticleGroupe burst(image, 0.0f, 0.0f);
    EXPECT_FALSE(burst.IsFinished());
    for (std::size_t i = 0; i + 1 < burst.particles.size(); ++i) {
        burst.particles[i]->progress = 1.5f;
    }
    EXPECT_FALSE(burst.IsFinished());
    // A progress equal to 1.0 still runs; only a value above 1 finishes the particle.
    burst.particles.back()->progress = 1.0f;
    EXPECT_FALSE(burst.IsFinished());
    burst.particles.back()->progress = 1.0001f;
    EXPECT_TRUE(burst.IsFinished());

    fake().ClearDraws();
    burst.UpdateAndDraw();
    // Finished particles are not drawn.
    EXPECT_TRUE(Particles().empty());

    burst.particles.clear();
    // A burst with no particles counts as finished.
    EXPECT_TRUE(burst.IsFinished());
}

}  // namespace

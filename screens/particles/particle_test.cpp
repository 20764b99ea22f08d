/*
 * Moves and draws one particle per frame. UpdateAndDraw advances progress by step, derives alpha
 * and scale from a sine of progress, turns the angle, moves by the velocity and draws. The
 * constructor draws a random velocity, lifetime and spin, and sets step so that progress nears 1
 * after about lifetime frames. Draw saves the blend state, draws with alpha blending and restores
 * the state afterwards.
 */
#include "screens/particles/particle_test.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/kit.h"

namespace {

constexpr int kSpeedSpread = 10;
constexpr int kSpeedOffset = 5;
constexpr int kLifetimeSpread = 60;
constexpr int kShortestLifetime = 60;
constexpr int kMaxAlpha = 255;

// A whole number from -5 to 5.
int RandomSpeed() {
    return RandomUpTo(kSpeedSpread) - kSpeedOffset;
}

}  // namespace

ParticleTest::ParticleTest(int sprite, float startX, float startY)
    : image(sprite), x(startX), y(startY) {
    vx = static_cast<float>(RandomSpeed());
    vy = static_cast<float>(RandomSpeed());
    // Lifetime is 60 frames plus RandomUpTo(60). For example, a result of 20 gives lifetime 80 and
    // step 0.0125.
    lifetime = RandomUpTo(kLifetimeSpread) + kShortestLifetime;
    step = 1.0f / static_cast<float>(lifetime);
    // The spin is a whole number of degrees per frame, converted to radians.
    angularSpeed = RandomSpeed() * std::numbers::pi / 180.0;
}

ParticleTest::~ParticleTest() = default;

void ParticleTest::UpdateAlpha() {
    // Once progress passes 1, Swell turns negative, and the clamp keeps alpha within 0 to 255. At
    // progress 0.5, alpha is 255.
    alpha = std::clamp(static_cast<int>(kMaxAlpha * Swell()), 0, kMaxAlpha);
}

void ParticleTest::UpdateScale() {
    scale = std::max(Swell(), 0.0f);
}

void ParticleTest::UpdateAngle() {
    angle += angularSpeed;
}

void ParticleTest::UpdateAndDraw() {
    if (!IsRunning()) {
        return;
    }
    progress += step;
    UpdateAlpha();
    UpdateScale();
    UpdateAngle();
    x += vx;
    y += vy;
    Draw();
}

float ParticleTest::Swell() const {
    return std::sin(std::numbers::pi_v<float> * progress);
}

void ParticleTest::Draw() const {
    int mode = kBlendOpaque;
    int parameter = 0;
    // The current mode and parameter are saved so that this particle's alpha blend does not carry
    // over into later drawing.
    ReadBlendState(&mode, &parameter);
    ApplyBlendState(kBlendAlpha, alpha);
    DrawImageRotoZoom(static_cast<int>(x), static_cast<int>(y), scale, angle, image, 1, 0);
    ApplyBlendState(mode, parameter);
}

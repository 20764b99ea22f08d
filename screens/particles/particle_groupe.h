// One burst: ten particles flying out from one point.
#pragma once

#include <memory>
#include <vector>

#include "screens/particles/particle_test.h"

// One burst: ten particles flying out from one point.
class ParticleGroupe {
  public:
    static constexpr int kParticleCount = 10;

    ParticleGroupe(int image, float x, float y);
    virtual ~ParticleGroupe();

    // Advances and draws every particle that still runs, in the order they were made.
    void UpdateAndDraw();
    // No particle runs any more.
    bool IsFinished() const;

    std::vector<std::shared_ptr<ParticleTest>> particles;
};

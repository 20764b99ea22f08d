/*
 * A burst of kParticleCount particles, all started with the same image at the same point. It
 * advances and draws them together and is finished once none of them is still running.
 */
#include "screens/particles/particle_groupe.h"

#include <algorithm>

ParticleGroupe::ParticleGroupe(int image, float x, float y) {
    for (int i = 0; i < kParticleCount; ++i) {
        particles.push_back(std::make_shared<ParticleTest>(image, x, y));
    }
}

ParticleGroupe::~ParticleGroupe() = default;

void ParticleGroupe::UpdateAndDraw() {
    for (const std::shared_ptr<ParticleTest>& particle : particles) {
        particle->UpdateAndDraw();
    }
}

bool ParticleGroupe::IsFinished() const {
    // An empty group counts as finished at once, since none_of is true on no elements.
    return std::none_of(particles.begin(), particles.end(),
                        [](const std::shared_ptr<ParticleTest>& p) { return p->IsRunning(); });
}

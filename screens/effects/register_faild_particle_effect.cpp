/*
 * Adds a failure particle group at the cursor position as read during the effect pass, then plays
 * the failure sound through SeController.
 */
#include "screens/effects/register_faild_particle_effect.h"

#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "screens/particles/particle_controller.h"

void RegisterFaildParticleEffect::Execute() {
    // The cursor's integer coordinates are converted to float to become the particle group's
    // origin.
    ParticleController::GetInstance().AddGroup(GraphMng::GetInstance().failureParticle,
                                               static_cast<float>(mouseX),
                                               static_cast<float>(mouseY));
    // The sound is asked for even when the burst was dropped.
    SeController::GetInstance().Play(SoundMng::GetInstance().GetHandle(SoundMng::kFailureSe));
}

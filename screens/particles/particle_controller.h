// The live particle bursts, advanced and drawn once a frame above everything.
#pragma once

#include <memory>
#include <vector>

#include "screens/particles/particle_groupe.h"

// The live particle bursts, advanced and drawn once a frame over everything else.
class ParticleController {
  public:
    // Bursts beyond this count drop further requests until one has been reaped.
    static constexpr int kMaxGroupsBeforeDrop = 30;
    static constexpr int kMinimumGap = 60;

    // Made on first use and kept for the whole run.
    static ParticleController& GetInstance();
    // The instance, or null before the first use; never deleted by the game.
    static ParticleController* instance;

    ParticleController();
    ParticleController(const ParticleController&) = delete;
    ParticleController& operator=(const ParticleController&) = delete;
    virtual ~ParticleController();

    // A new burst of the image at the point, unless a limit drops the request.
    void AddGroup(int image, float x, float y);
    // Once a frame: every burst advanced and drawn, oldest first, then one finished burst reaped.
    void Update();
    // Erases the oldest finished burst, if any.
    void RemoveFinishedGroup();

    // Oldest first.
    std::vector<std::shared_ptr<ParticleGroupe>> groups;
    // Milliseconds of the kit clock that the 60 ms rule measures from.
    int timeStamp;
};

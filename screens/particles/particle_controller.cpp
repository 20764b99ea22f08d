/*
 * Holds the live particle bursts in a singleton made on first use. AddGroup adds a burst unless
 * the count limit or the 60 ms gap drops it, and Update draws every burst and then reaps one
 * finished burst.
 */
#include "screens/particles/particle_controller.h"

#include <algorithm>

#include "kit/kit.h"

ParticleController* ParticleController::instance = nullptr;

ParticleController& ParticleController::GetInstance() {
    if (instance == nullptr) {
        instance = new ParticleController;
    }
    return *instance;
}

// The stamp starts at construction, so requests within 60 ms of it are dropped.
ParticleController::ParticleController() : timeStamp(ReadMillisecondClock(0)) {}

ParticleController::~ParticleController() = default;

void ParticleController::AddGroup(int image, float x, float y) {
    // Up to 31 groups are accepted: with 30 stored, 30 > 30 is false and one more is added.
    if (static_cast<int>(groups.size()) > kMaxGroupsBeforeDrop) {
        return;
    }
    // The same 60 ms rule as SeController::Play: only a dropped request moves the time stamp.
    const int now = ReadMillisecondClock(0);
    // With the stamp at 1000, a request at 1040 is dropped and moves the stamp to 1040.
    if (now - timeStamp < kMinimumGap) {
        timeStamp = now;
        return;
    }
    groups.push_back(std::make_shared<ParticleGroupe>(image, x, y));
}

void ParticleController::Update() {
    for (const std::shared_ptr<ParticleGroupe>& group : groups) {
        group->UpdateAndDraw();
    }
    // Reaping after the loop leaves the vector unchanged while it is being iterated.
    RemoveFinishedGroup();
}

void ParticleController::RemoveFinishedGroup() {
    const auto finished = std::find_if(
        groups.begin(), groups.end(),
        [](const std::shared_ptr<ParticleGroupe>& group) { return group->IsFinished(); });
    if (finished != groups.end()) {
        // Only one burst is reaped per call, so two that finish together are removed over two
        // frames.
        groups.erase(finished);
    }
}

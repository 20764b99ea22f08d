#include "engine/se_controller.h"

#include "kit/kit.h"

SeController* SeController::instance = nullptr;

SeController& SeController::GetInstance() {
    if (instance == nullptr) {
        instance = new SeController;
    }
    return *instance;
}

SeController::SeController() : timeStamp_(ReadMillisecondClock(0)) {}

SeController::~SeController() = default;

void SeController::Play(int handle) {
    if (static_cast<int>(copies_.size()) > kMaxCopiesBeforeDrop) {
        return;
    }
    // The 60 ms rule: only a dropped call moves the time stamp. A call that plays leaves it, so
    // effects asked for in the same frame (a confirmation followed by a refusal, two closing
    // sounds) all sound, overlapping; the rule only holds back calls that keep coming less than
    // 60 ms after the instance was made. ParticleController::AddGroup follows the same rule.
    const int now = ReadMillisecondClock(0);
    if (now - timeStamp_ < kMinimumGap) {
        timeStamp_ = now;
        return;
    }
    const int copy = CloneSound(handle, 3);
    SetSoundLevel(volume_, copy);
    copies_.push_back(copy);
    StartSound(copy, kPlayBackground, 1);
}

void SeController::Update() {
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
        if (IsSoundPlaying(*it) != 1) {
            DeleteKitHandle(*it, 0);
            copies_.erase(it);
            return;
        }
    }
}

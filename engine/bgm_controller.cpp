/*
 * Cross-fades the looping background music: ChangeBGM starts the new track silent with the fade at
 * 0. Each Update sets the outgoing level to (1 - fade) times the volume and the incoming level to
 * fade times the volume, then adds a step once 30 ms have passed. At 0.0375 a step the fade
 * reaches 1 after 27 ticks, about 810 ms, and the old track is halted.
 */
#include "engine/bgm_controller.h"

#include "kit/kit.h"

BGMController* BGMController::instance = nullptr;

BGMController& BGMController::GetInstance() {
    if (instance == nullptr) {
        instance = new BGMController;
    }
    return *instance;
}

BGMController::BGMController() : impl_(std::make_shared<BGMController_Impl>()) {}

BGMController::~BGMController() = default;

BGMController_Impl::BGMController_Impl() = default;

BGMController_Impl::~BGMController_Impl() = default;

void BGMController_Impl::OnTimer() {
    fade_.value += fade_.step;
    if (fade_.value > 1.0f) {
        fade_.value = 1.0f;
    }
    if (fade_.value < 0.0f) {
        fade_.value = 0.0f;
    }
}

void BGMController_Impl::ChangeBGM(int handle) {
    if (handle == currentTrack_) {
        return;
    }
    // A switch during an unfinished fade halts the track already going out at once. The half-faded
    // incoming track becomes the outgoing one and, with the fade back at 0, plays at full volume
    // on the next Update.
    if (active_ && oldTrack_ != -1) {
        HaltSound(oldTrack_);
    }
    oldTrack_ = currentTrack_;
    currentTrack_ = handle;
    fade_.value = 0.0f;
    fade_.step = kFadeStep;
    startTime_ = ReadMillisecondClock(0);
    interval_ = kTickInterval;
    active_ = true;
    SetSoundLevel(0, currentTrack_);
    StartSound(currentTrack_, kPlayLoop, 1);
}

void BGMController_Impl::Update() {
    const float x = fade_.value;
    if (oldTrack_ != -1) {
        SetSoundLevel(static_cast<int>((1.0f - x) * static_cast<float>(volume_)), oldTrack_);
    }
    if (currentTrack_ != -1) {
        SetSoundLevel(static_cast<int>(static_cast<float>(volume_) * x), currentTrack_);
    }
    if (active_ && ReadMillisecondClock(0) - startTime_ >= interval_) {
        OnTimer();
        startTime_ = ReadMillisecondClock(0);
    }
    if (x >= 1.0f) {
        active_ = false;
        if (oldTrack_ != -1) {
            HaltSound(oldTrack_);
            oldTrack_ = -1;
        }
    }
}

void BGMController_Impl::StopAll() {
    if (oldTrack_ != -1) {
        HaltSound(oldTrack_);
        oldTrack_ = -1;
    }
    if (currentTrack_ != -1) {
        HaltSound(currentTrack_);
        currentTrack_ = -1;
    }
}

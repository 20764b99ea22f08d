// Background music: one looping track, cross-faded to the next on a switch.
#pragma once

#include <memory>

#include "engine/bgm_counter_float.h"
#include "engine/bgm_timer.h"

// The looping background music: one track plays, and a switch cross-fades to the next.
class BGMController {
  public:
    // The fade between the track going out and the track coming in.
    class BGMController_Impl : public BGM_Timer {
      public:
        static constexpr int kTickInterval = 30;
        static constexpr float kFadeStep = 0.0375f;

        BGMController_Impl();
        void OnTimer() override;
        ~BGMController_Impl() override;

        // Cross-fades from the current track to this sound handle, started from its beginning.
        void ChangeBGM(int handle);
        // Once a frame: sets both levels from the fade and advances it at most one tick.
        void Update();
        // Halts both tracks at once; the fade is left as it is.
        void StopAll();
        void SetVolume(int volume) { volume_ = volume; }

        int OldTrack() const { return oldTrack_; }
        int CurrentTrack() const { return currentTrack_; }

      private:
        int oldTrack_ = -1;
        int currentTrack_ = -1;
        int volume_ = 255;
        BGM_CounterFloat fade_;
    };

    // Made on first use and kept for the whole run.
    static BGMController& GetInstance();
    // The instance, or null before the first use; never deleted by the game.
    static BGMController* instance;

    BGMController();
    BGMController(const BGMController&) = delete;
    BGMController& operator=(const BGMController&) = delete;
    virtual ~BGMController();

    BGMController_Impl& GetImpl() { return *impl_; }

  private:
    std::shared_ptr<BGMController_Impl> impl_;
};

using BGMController_Impl = BGMController::BGMController_Impl;

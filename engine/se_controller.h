// Sound effects, played on copies of their sounds so that they can overlap.
#pragma once

#include <vector>

// Plays sound effects on copies of their sounds so that they can overlap, and releases the
// copies once they have finished.
class SeController {
  public:
    // Copies beyond this count drop further plays until one has been released.
    static constexpr int kMaxCopiesBeforeDrop = 100;
    static constexpr int kMinimumGap = 60;

    // Made on first use and kept for the whole run.
    static SeController& GetInstance();
    // The instance, or null before the first use; never deleted by the game.
    static SeController* instance;

    SeController();
    SeController(const SeController&) = delete;
    SeController& operator=(const SeController&) = delete;
    virtual ~SeController();

    // Plays the sound on a fresh copy at the current volume, unless a limit drops the call.
    void Play(int handle);
    // Once a frame: releases the oldest copy that is no longer sounding, if any.
    void Update();
    // Level of the copies made from now on.
    void SetVolume(int volume) { volume_ = volume; }

    const std::vector<int>& Copies() const { return copies_; }

  private:
    std::vector<int> copies_;
    int timeStamp_;
    int volume_ = 255;
};

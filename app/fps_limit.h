// Frame pacing: each frame ends no earlier than the target rate allows.
#pragma once

// Paces the frames: in each run of frames as long as the target rate, frame k ends no earlier
// than k frame times after the run's first frame, and a run starts a second after the last.
class FpsLimit {
  public:
    // Made by WinMain and kept for the whole run.
    static FpsLimit* instance;

    explicit FpsLimit(float targetRate);
    virtual ~FpsLimit();

    // Sleeps until this frame's due time; a late frame does not wait.
    void Wait();

  private:
    float targetRate_;
    int frameTime_;
    int frameIndex_ = 0;
    int runStart_ = 0;
};

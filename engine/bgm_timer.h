// An interval timer on the kit's millisecond clock; subclasses say what a tick does.
#pragma once

// An interval timer on the kit's millisecond clock; a subclass says what a tick does.
class BGM_Timer {
  public:
    BGM_Timer();
    virtual void OnTimer() = 0;
    virtual ~BGM_Timer();

  protected:
    int startTime_ = 0;
    int interval_ = 0;
    bool active_ = false;
};

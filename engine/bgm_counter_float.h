// A float value and the step that each timer tick adds to it (the music's fades).
#pragma once

// A float position and the step added to it on each tick.
class BGM_CounterFloat {
  public:
    BGM_CounterFloat();
    virtual ~BGM_CounterFloat();

    float value = 0.0f;
    float step = 0.0f;
};
